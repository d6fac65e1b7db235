/*
 * Decides from a layout's objects what kind of card it makes, and composes planned pages onto a
 * surface. composePage and composeRun clear the stop flag, go through composePlanned, and then
 * report the drawing notes once. composePlanned picks pastePlain, which renders the design once
 * into a scratch picture and pastes it into each cell, or pasteDrawn, which takes the cards in
 * order from a card feed built on the first page. Both ask goOn before each card, and both hand
 * each card's notes to noteBarcodes, which keeps them by kind until reportBarcodes shows one
 * warning and marks them told.
 */
#include "printing/sheetcomposer.h"

#include "common/failures.h"
#include "common/modError.h"
#include "common/modPictureBox.h"
#include "document/clsDocument.h"
#include "platform/databaserecordset.h"
#include "platform/picturebox.h"
#include "platform/rounding.h"
#include "printing/printsurface.h"
#include "printsetup/clsPrintContext.h"

#include <QStringList>

#include <limits>

namespace vlm {

CardNeeds cardNeedsOf(const clsCollLayers &layers)
{
    CardNeeds needs;
    // Layers and objects are counted from 1; an object envelope with no data is skipped.
    for (int32_t l = 1; l <= layers.getNumberOfLayers(); ++l) {
        const std::shared_ptr<clsCollObj> &objects = layers.getLayerItem(l)->getObjects();
        for (int32_t o = 1; o <= objects->getNumberOfObjects(); ++o) {
            const clsCollObj::Object envelope = objects->getObjectItem(o);
            const std::shared_ptr<DrawingObject> object = envelope->getObjectData();
            if (!object)
                continue;
            const CardInput input = object->cardInput(true);
            // The flags only ever turn on, so one object taking a record or a number is enough,
            // whatever the order of the loop.
            needs.record = needs.record || input == CardInput::Record;
            needs.number = needs.number || input == CardInput::CopyNumber || input == CardInput::RecordNumber;
        }
    }
    return needs;
}

CardKind cardKindOf(CardNeeds needs, bool hasRecords)
{
    // Records win over numbers only when there are records: a layout with a record field and no
    // records becomes Numbered if some object takes a number, else Plain.
    if (needs.record && hasRecords)
        return CardKind::Merged;
    return needs.number ? CardKind::Numbered : CardKind::Plain;
}

CardKind cardKindOf(const clsCollLayers &layers, bool hasRecords)
{
    return cardKindOf(cardNeedsOf(layers), hasRecords);
}

bool takesRecords(const clsCollLayers &layers)
{
    return cardNeedsOf(layers).record;
}

// The planner and the start record come from the given context when there is one, else from the
// document's; the planner's job is a merge only for the Merged kind.
SheetComposer::SheetComposer(const clsDocument &document, PrintSurface &surface, CardKind kind,
                             CardScale scale, Recordset *records, const clsPrintContext *printContext)
    : document_(document)
    , surface_(surface)
    , kind_(kind)
    , scale_(scale)
    , records_(records)
    , readRun_(records)
    , planner_(
          (printContext ? *printContext : document.getPrintContext()).getPrintJob(kind == CardKind::Merged),
          document.getPageSettings().getCellsOnPaper())
    , startRecord_((printContext ? *printContext : document.getPrintContext()).getStartRecord())
{
    // pageSettings_ is a copy, and every render and paste below uses it rather than the document's
    // settings.
    pageSettings_.assignObject(document.getPageSettings());
}

bool SheetComposer::ensureCardPicture()
{
    // The scratch picture is taken once and kept for every later page; its size is the document's
    // width and height passed through roundHalfEven.
    if (!card_)
        card_ =
            modPictureBox::allocateScratchPictureBox(roundHalfEven(pageSettings_.getDocumentWidth()),
                                                     roundHalfEven(pageSettings_.getDocumentHeight()), White);
    return bool(card_);
}

SheetComposer::~SheetComposer() = default;

bool SheetComposer::composePage(int64_t page)
{
    // The stop flag is cleared for each call, so a watch that stopped an earlier page does not
    // stop this one; the report follows each page, which is how notes are told page by page.
    stopped_ = false;
    const bool composed = composePlanned(planner_.page(page), false);
    reportBarcodes();
    return composed;
}

bool SheetComposer::composePlanned(const PlannedPage &planned, bool ahead)
{
    // A page with no cards, such as one outside the run, succeeds without taking a scratch
    // picture.
    if (planned.cards.isEmpty())
        return true;
    // Only a plain run needs the scratch picture; without one the page fails before any paste.
    if (kind_ == CardKind::Plain && !ensureCardPicture())
        return false;
    // composePlanned stands for "composePage" in failure reports.
    return reportingFailures(QStringLiteral("composePage"), EngineFailures, [&] {
        switch (kind_) {
        case CardKind::Plain: return pastePlain(planned);
        case CardKind::Numbered:
        case CardKind::Merged: return pasteDrawn(planned, ahead);
        }
        // Reached only for a kind value outside the enum.
        return false;
    });
}

bool SheetComposer::pastePlain(const PlannedPage &page)
{
    // The design is copied and rendered on the first plain page only; its notes are kept in
    // plainNotes_ and given to every copy.
    if (!plainRendered_) {
        plainCopy_.assignObject(document_.getDocumentLayers());
        const FailedObjects failed = engine_.noteDesignedObjects(plainCopy_);
        plainNotes_ = engine_.takeDrawingNotes();
        if (!clsPrintEngine::renderCard(plainCopy_, pageSettings_, *card_, scale_, failed))
            return false;
        plainRendered_ = true;
    }
    for (const PlannedCard &card : page.cards) {
        if (!goOn(page, card.sequence))
            return false;
        // A cell the paper cuts has its notes asked again for the part of the card on the paper,
        // so a cut barcode is noted for that copy; a cell the paper does not cut reuses the first
        // render's notes.
        if (const QRect onPaper = paperCut(card.cell); onPaper.isNull()) {
            noteBarcodes(card.sequence, plainNotes_);
        } else {
            engine_.noteDesignedObjects(plainCopy_, onPaper);
            noteBarcodes(card.sequence, engine_.takeDrawingNotes());
        }
        engine_.pasteCardOnThePage(pageSettings_, surface_, card_->image(), card.cell);
        ++cardsPasted_;
    }
    return true;
}

bool SheetComposer::pasteDrawn(const PlannedPage &page, bool ahead)
{
    const bool merged = kind_ == CardKind::Merged;
    // The feed is built on the first drawn page and kept for the run, so the thread count is fixed
    // from here; a numbered run gets no record set even when one was given.
    if (!feed_)
        feed_ = std::make_unique<CardFeed>(CardFeed::Run{document_.getDocumentLayers(), pageSettings_, scale_,
                                                         surface_, planner_, merged ? records_ : nullptr,
                                                         startRecord_, merged},
                                           cardThreads_);
    feed_->startPage(page, ahead);
    for (const PlannedCard &card : page.cards) {
        if (!goOn(page, card.sequence))
            return false;
        std::optional<CardThreads::Drawn> drawn = feed_->takeNext();
        if (!drawn)
            continue; // its record is not in the set
        // Notes go under the record number for a merged run and the sequence number otherwise, and
        // they are noted before a failure is rethrown so the report still names that card.
        noteBarcodes(merged ? card.record : card.sequence, drawn->notes);
        if (drawn->failure)
            std::rethrow_exception(drawn->failure);
        // A card drawn without failure but with no image fails the page.
        if (drawn->printed.image.isNull())
            return false;
        engine_.pasteCardOnThePage(pageSettings_, surface_, drawn->printed.image, card.cell, &drawn->printed);
        ++cardsPasted_;
    }
    return true;
}

bool SheetComposer::composeRun(PassJobs passJobs)
{
    stopped_ = false;
    const bool run = composeAll(passJobs);
    reportBarcodes();
    return run;
}

bool SheetComposer::composeAll(PassJobs passJobs)
{
    const int64_t pages = planner_.totalPages();
    for (int64_t p = 0; p < pages; ++p) {
        const PlannedPage page = planner_.page(p);
        if (!composePlanned(page, true)) {
            // A failed or stopped page aborts the job; no newPage or endJob follows it.
            surface_.abortJob();
            return false;
        }
        // With AllInOne only the last page ends the job, so a pass boundary becomes a new page:
        // two passes of 3 pages each end jobs after pages 3 and 6 with OneEach, only after page 6
        // with AllInOne.
        if (page.endsJob && (passJobs == PassJobs::OneEach || p == pages - 1)) {
            if (!surface_.endJob())
                return false;
            ++jobsEnded_;
            pagesOfJobsEnded_ = p + 1;
        } else {
            surface_.newPage();
        }
    }
    // Even when every page and job end went through, the surface's own failure state decides the
    // answer.
    return !surface_.hasFailed();
}

bool SheetComposer::goOn(const PlannedPage &page, int64_t sequence)
{
    // Once stopped, the watch is not asked again; page, card and pass go to it counted from 1,
    // while the planner counts pages and sequences from 0.
    if (!stopped_ && watch_)
        stopped_ = !watch_({page.page + 1, planner_.totalPages(), sequence + 1, planner_.totalCards(),
                            page.job + 1, planner_.jobCount()});
    return !stopped_;
}

void SheetComposer::noteBarcodes(int64_t number, const QList<DrawingNote> &notes)
{
    // The card's barcodes of one kind share its line, in the order of its objects.
    std::array<QStringList, DrawingNote::KindCount> texts;
    // texts is indexed by note kind, so note.kind must lie below KindCount.
    for (const DrawingNote &note : notes)
        texts[note.kind] << note.text;
    for (size_t kind = 0; kind < texts.size(); ++kind) {
        // A card keeps only its first notes of a kind: one waiting or already told is not
        // replaced, so each card is named once per kind over the whole run, even over several
        // reports.
        if (texts[kind].isEmpty() || told_[kind].contains(number) || untold_[kind].contains(number))
            continue;
        untold_[kind].insert(number, texts[kind].join(QStringLiteral("; ")));
        noted_.insert(number);
        // This counts cards, not notes, since a card's Redrawn notes enter here at most once.
        if (kind == DrawingNote::Redrawn)
            ++cardsRedrawn_;
    }
}

void SheetComposer::reportBarcodes()
{
    // A window's report lists ten cards a kind; the EveryCard limit is never reached.
    const int64_t listed = report_ == BarcodeReport::EveryCard ? std::numeric_limits<int64_t>::max() : 10;
    const bool merged = kind_ == CardKind::Merged;
    const QString cards = merged ? QStringLiteral("These records") : QStringLiteral("These copies");
    const QString card = merged ? QStringLiteral("record ") : QStringLiteral("copy ");
    const std::array<QString, DrawingNote::KindCount> headings = {
        QStringLiteral(" print without their barcode:"),
        QStringLiteral(" print their barcode as another code:"),
        QStringLiteral(" print their barcode cut at the card's or the paper's edge:"),
        QStringLiteral(" print without their picture:"),
        QStringLiteral(" print their barcode outside its symbology's rules:")};
    QStringList blocks;
    for (size_t kind = 0; kind < untold_.size(); ++kind) {
        QMap<int64_t, QString> &untold = untold_[kind];
        if (untold.isEmpty())
            continue;
        QString text = cards + headings[kind];
        int64_t lines = 0;
        // QMap walks its keys in order, so cards are listed by number, shown from 1: key 11 prints
        // as record 12.
        for (auto it = untold.cbegin(); it != untold.cend() && lines < listed; ++it, ++lines)
            text += QStringLiteral("\r\n") + card + QString::number(it.key() + 1) + QStringLiteral(": ")
                    + it.value();
        // E.g. 14 cards of a kind under TenOfAKind list ten and end with "and 4 more."
        if (untold.size() > listed)
            text += QStringLiteral("\r\nand %1 more.").arg(untold.size() - listed);
        // Every card of the kind is marked told, listed or not, so a later report does not name it
        // again.
        for (auto it = untold.cbegin(); it != untold.cend(); ++it)
            told_[kind].insert(it.key());
        untold.clear();
        blocks << text;
    }
    // All kinds go in one warning, a blank line between blocks; nothing is shown when no card was
    // noted since the last report.
    if (!blocks.isEmpty())
        modError::showMessage(modError::Warning, blocks.join(QStringLiteral("\r\n\r\n")));
}

} // namespace vlm
