#pragma once
// Composes the sheets of a document's print run on a surface: the pages,
// and the cards on each, come from the page planner of the document's print
// context (the one source of the print runs and the preview), and each card
// is rendered and pasted into its cell by the engine (clsPrintEngine.h).
// Only the cards of cells that lie on the paper are composed (sheetcells.h).
//
//   plain     the design rendered once, pasted into every card's cell
//   numbered  the cards drawn side by side on the card threads, each on
//             its thread's deep copy of the layers, its auto-numbers and
//             barcodes rendered for the card's sequence number
//   merged    the same, each card's objects rendered for its record
//
// The card threads' cards are fed and taken back in order by the card feed
// (cardfeed.h), so that the output is the same whatever the number of
// threads.
//
// The document is never changed: every render works on copies. A merged
// run reads its records in one read transaction. Every barcode of every
// card is checked, stored, merged and numbered alike. A barcode that draws no
// symbol on a card (no code in the record, a code its box cannot hold)
// leaves that card without it; the rest of the card prints, and the run
// says once which records (or copies) lost their barcode and why, which
// print their barcode as another code than they hold ("record 12:
// 036000291453 is drawn as 036000291452, the check digit 3 is wrong") and
// whose barcode runs past the card's edge, and which print without the
// picture their record gives ("record 3: the picture of Photo is 6000 x
// 6000 pixels, ..."): at its end, or for the preview after each page (each
// record once). A plain card is rendered into one scratch picture of the
// pool, taken at the first page and given back when the composer goes.

#include "printing/cardfeed.h"
#include "printing/clsPrintEngine.h"
#include "printing/runwatch.h"
#include "printsetup/printplanner.h"

#include "common/frmScratchPicBoxes.h"
#include "platform/databaserecordset.h"
#include "document/layers/clsCollLayers.h"
#include "document/clsPageSettings.h"

#include <QMap>
#include <QRect>
#include <QSet>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

class clsDocument;
class clsPrintContext;

namespace vlm {

class PrintSurface;

enum class CardKind { Plain, Numbered, Merged };

// What the objects of the layers take on a printed card: some object a
// record (a database field or picture, a barcode linked to a column), some
// object a number (an auto-number, a serialized barcode).
struct CardNeeds {
    bool record = false;
    bool number = false;
};
CardNeeds cardNeedsOf(const clsCollLayers &layers);
// Merged when some object takes a record and there are records; otherwise
// numbered when some object takes a number; otherwise plain.
CardKind cardKindOf(CardNeeds needs, bool hasRecords);
CardKind cardKindOf(const clsCollLayers &layers, bool hasRecords);
// Some object takes a record.
bool takesRecords(const clsCollLayers &layers);

// How many cards of each kind of note the run's report names: ten (and how
// many more), for a window; every one, a line each, for a tool's output.
enum class BarcodeReport { TenOfAKind, EveryCard };

// How the passes of an interleaved merge become print jobs: one job a pass
// on a printer, every pass in one job where a second job would begin the
// output anew (a PDF file).
enum class PassJobs { OneEach, AllInOne };

class SheetComposer {
public:
    // The run that the document's print context describes (or the given
    // context, which the composer copies): merged over its record range with
    // its copies per record, else its copies in all. The record set (not
    // owned) serves a merged run; without one the objects render as they
    // stand.
    SheetComposer(const clsDocument &document, PrintSurface &surface, CardKind kind,
                  CardScale scale = CardScale::Full, Recordset *records = nullptr,
                  const clsPrintContext *printContext = nullptr);
    ~SheetComposer();
    SheetComposer(const SheetComposer &) = delete;
    SheetComposer &operator=(const SheetComposer &) = delete;

    const PrintPlanner &planner() const { return planner_; }
    void setBarcodeReport(BarcodeReport report) { report_ = report; }
    // The threads a merged or numbered run draws its cards on, set before
    // the first page: at least one.
    void setCardThreads(int threads) { cardThreads_ = std::max(threads, 1); }
    // Asked before each page and card; a "no" stops the page or run there
    // (composePage and composeRun answer false, and stopped() says why).
    void setWatch(RunWatch watch) { watch_ = std::move(watch); }

    // Pastes the cards of one page into their cells (a page outside the run
    // has none). A merged card whose record the record set does not hold is
    // left out (a record it cannot reach is reported as "composePage").
    // False when no card could be rendered: the pool had no
    // scratch picture (it has told the user) or the render failed (any
    // other failure is reported as "composePage").
    bool composePage(int64_t page);
    // Every page of the run in order: a new page after each, and the job
    // ended after the last page of each job (one job, or one a pass when
    // interleaving a merge, unless the passes go in one). On a failure the
    // job is aborted and the answer is false.
    bool composeRun(PassJobs passJobs = PassJobs::OneEach);

    // The threads that draw a merged or numbered run's cards; 0 before its
    // first page and for a plain run.
    int cardThreadsDrawing() const { return feed_ ? feed_->threads() : 0; }
    // The watch stopped the run.
    bool stopped() const { return stopped_; }
    // The jobs of the run that ended whole so far, and their pages.
    int64_t jobsEnded() const { return jobsEnded_; }
    int64_t pagesOfJobsEnded() const { return pagesOfJobsEnded_; }
    // Cards pasted so far.
    int64_t cardsPasted() const { return cardsPasted_; }
    // Cards noted so far whose barcode draws another code than they hold.
    int64_t cardsRedrawn() const { return cardsRedrawn_; }
    // Cards noted so far of any kind: a barcode not drawn, drawn as another
    // code or cut, a record's picture refused.
    int64_t cardsNoted() const { return noted_.size(); }

private:
    // A page's cards; a merged or numbered run's cards of the pages after it
    // are handed to the threads ahead when asked.
    bool composePlanned(const PlannedPage &page, bool ahead);
    // composeRun without the warning.
    bool composeAll(PassJobs passJobs);
    // Whether the watch lets the card of the page be drawn; false stops.
    bool goOn(const PlannedPage &page, int64_t sequence);
    bool ensureCardPicture();
    QRect paperCut(int32_t cell) const { return paperCutOf(pageSettings_, cell); }
    bool pastePlain(const PlannedPage &page);
    // A merged or numbered page's cards, drawn on the card threads.
    bool pasteDrawn(const PlannedPage &page, bool ahead);
    // The drawing notes (the barcodes' and the pictures') of the card just
    // rendered, under its record or copy number.
    void noteBarcodes(int64_t number, const QList<DrawingNote> &notes);
    // One warning of the cards noted and not yet told.
    void reportBarcodes();

    const clsDocument &document_;
    PrintSurface &surface_;
    CardKind kind_;
    CardScale scale_;
    Recordset *records_;
    Recordset::ReadRun readRun_; // the run's records read in one transaction
    PrintPlanner planner_;
    int32_t startRecord_;
    clsPageSettings pageSettings_;
    clsCollLayers plainCopy_; // the plain card's objects, asked again on a card the paper cuts
    bool plainRendered_ = false;
    QList<DrawingNote> plainNotes_; // the plain card's, for every copy of it
    PictureBoxLease card_;          // a plain run's
    int cardThreads_ = 1;
    std::unique_ptr<CardFeed> feed_; // a merged or numbered run's, from its first page
    clsPrintEngine engine_;
    RunWatch watch_;
    bool stopped_ = false;
    int64_t jobsEnded_ = 0;
    int64_t pagesOfJobsEnded_ = 0;
    int64_t cardsPasted_ = 0;
    int64_t cardsRedrawn_ = 0;
    BarcodeReport report_ = BarcodeReport::TenOfAKind;
    QSet<int64_t> noted_; // the cards with a note
    // By the kind of note: the cards not yet told (number, what: the notes of
    // its barcodes of that kind joined by "; "), and those told.
    std::array<QMap<int64_t, QString>, DrawingNote::KindCount> untold_;
    std::array<QSet<int64_t>, DrawingNote::KindCount> told_;
};

} // namespace vlm
