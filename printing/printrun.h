#pragma once
// The print dialog's run: a document's copies on the current printer,
// through the sheet composer (sheetcomposer.h), so that the run prints what
// the preview shows.
//
//   1. Copies of 0 or less: the message "Number of copies must be greater
//      than zero" and no job.
//   2. The document's print context takes the copies as its replicas.
//   3. The installed printer of the name the dialog shows becomes the
//      current printer (the current one stays when none has the name), and
//      the page settings take its unprintable offsets for their paper
//      (initPrinter).
//   4. The run is set up as every run is (setUpPrintRun): a design with
//      merge objects prints merged over its data source's current query,
//      whose record count becomes the context's total records; when the
//      query has no record, an information box says that the fields print
//      as ordinary text, and the run prints plain or numbered. An associated
//      table whose records cannot be read is reported, and nothing prints.
//   5. The run goes to the output's surface for that printer: one job, or
//      one job a pass of an interleaved merge, on the document's paper in
//      its printout orientation, which the job's printer alone is given
//      (setPrinterPage). Every exit ends or aborts the job it began. A
//      printer that refuses jobs or does not take that page, a printing
//      system that does not answer, or a job that it did not take is
//      reported with the reason (and the passes that went before it), and
//      the run counts as failed. A queue that holds the jobs it took (a
//      paused one) is told after the run.
//   6. The print dialog watches the run (printOnPrinter): its progress
//      dialog shows the page, card and pass, and its Cancel stops the run
//      before the next card.
//
// A failure is reported once, as "printDocument", and the run counts as
// failed; a pool without a free scratch picture has said so itself.

#include "printing/printersurface.h"
#include "printing/runwatch.h"
#include "printing/sheetcomposer.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class clsCollLayers;
class clsDocument;
class clsPageSettings;
class clsPrintContext;

namespace vlm {

class Recordset;
struct PrinterDescription;

// Where a run goes.
class PrintOutput {
public:
    virtual ~PrintOutput() = default;
    // The surface of a run of the page settings' printout on the printer;
    // nullptr when that printer cannot print.
    virtual PrintSurface *open(const PrinterDescription &printer, const clsPageSettings &pageSettings) = 0;
    // How the passes of an interleaved merge become jobs on it.
    virtual PassJobs passJobs() const = 0;
    // Why the printer did not take the run (it refused jobs or the page when
    // the run opened it, or did not take a job that the run ended); ""
    // otherwise.
    virtual QString refusal() const { return {}; }
    // What the user should know of the jobs the printer took (a paused
    // queue holds them); "" for nothing.
    virtual QString notice() const { return {}; }
};

// The printer as the printer system prints on it (platform/printers.h): a
// job on a QPrinter at high resolution pointed at the printer, set up for
// the printout, when its queue takes jobs. The PDF file printer (platform/pdffileprinter.h) is written by
// the program's own PDF writer (pdffilesurface.h) into its file, every pass
// in one job.
class PrinterOutput final : public PrintOutput {
public:
    PrinterOutput();
    ~PrinterOutput() override;

    // The title of the jobs (the document's caption), which the printing
    // system shows in its queue and a PDF file keeps as its title.
    void setJobTitle(const QString &title) { jobTitle_ = title; }

    PrintSurface *open(const PrinterDescription &printer, const clsPageSettings &pageSettings) override;
    PassJobs passJobs() const override;
    QString refusal() const override;
    QString notice() const override { return notice_; }

private:
    QString jobTitle_;
    QString refusal_; // the printer's, when it was opened
    QString notice_;
    std::shared_ptr<PrinterJob> job_;
    bool toFile_ = false;
    std::unique_ptr<PrintSurface> surface_;
};

enum class PrintRunResult {
    NoCopies, // the message shown, nothing printed
    Printed,
    Failed,
    Stopped, // the user stopped it: before anything printed, or with the part that went told
};

// The page settings take the current printer's unprintable offsets for
// their paper, so that the cells land where they belong on whichever printer
// is current (not when the printer does not offer the paper or cannot be
// asked). Always applied, also right after the default printer changed.
void initPrinter(clsPageSettings &pageSettings);

// The records of the current query of the document's data source, when it
// has any; nullptr without an associated table that the file holds. An
// associated table whose records cannot be read (a damaged file, a query
// that the table refuses) is reported under the procedure's name, naming
// the table and the database, and sets `unreadable`.
std::unique_ptr<Recordset> currentRecords(clsDocument &document, const QString &procedure,
                                          bool *unreadable = nullptr);

// What a run of a document prints, as setUpPrintRun found it.
struct PrintRunSetUp {
    std::unique_ptr<Recordset> records; // the current query's, for a design that merges
    CardKind kind = CardKind::Plain;
    bool recordsUnreadable = false; // reported; no card may print without its records
    bool fieldsAsText = false;      // merge objects but no records: they print as they stand
    // A numbered or merged run: of each object whose serial numbers outgrow
    // it, the first copy that does not print its number, and why.
    QStringList outgrownNumbers;
};

// Of each object of the layers that numbers its copies, the first of that
// many cards whose number it would print otherwise than numbered, a line
// each (DrawingObject::outgrownNumber).
QStringList outgrownNumbers(const clsCollLayers &layers, const clsPageSettings &pageSettings, int64_t cards);

// The one set-up of every run of a document: the print dialog's, the
// preview's and printDocumentToPdf's (so the render tool's, the tests' and
// the benchmarks'). On the context it is given (the document's own, or the
// preview's copy):
//   1. the cells of a sheet become the page settings' (the replicas of a
//      sheet's volume option follow them);
//   2. the copies, when given, become the replicas; without them a context
//      without replicas takes the copies the print dialog offers
//      (modPrintSettings::getDefaultReplicas);
//   3. a design with merge objects reads the current query (currentRecords,
//      reported under the procedure's name), whose record count becomes the
//      total records;
//   4. the kind of its cards (cardKindOf);
//   5. of a numbered or merged run, the serial numbers that outgrow their
//      objects over the run's cards (outgrownNumbers).
PrintRunSetUp setUpPrintRun(clsDocument &document, clsPrintContext &context, const QString &procedure,
                            std::optional<int32_t> copies = std::nullopt);

// How a run on a printer is asked for.
struct RunOptions {
    std::optional<int32_t> copies; // the replicas; the context's own without
    BarcodeReport report = BarcodeReport::TenOfAKind;
    int cardThreads = defaultCardThreads(); // the threads a merged run's cards are drawn on
    RunWatch watch = {};                    // asked before each page and card; a "no" stops the run there
    // No one answers the run's questions (a tool): each is told as what the
    // run does, which is to print.
    bool unattended = false;
};

// How a run on a printer went.
struct PrinterRunResult {
    bool printed = false;           // every page composed and every job ended whole
    bool recordsUnreadable = false; // nothing printed: the merge's table could not be read (reported)
    bool stopped = false;           // the user stopped it, at the question or through the watch
    int64_t pagesSent = 0;          // of a stopped run: the pages of its jobs that ended whole
    CardKind kind = CardKind::Plain;
    int64_t pages = 0;
    int64_t cards = 0;
    int64_t cardsRedrawn = 0; // cards whose barcode draws another code than they hold (reported)
    int64_t cardsNoted = 0;   // cards with any note of their barcode: not drawn, another code, cut (reported)
    int cardThreads = 0;      // the threads that drew a merged or numbered run's cards; 0 for a plain run
};

// The run of the document, set up as above, on the printer through the
// output: the information box when merge objects print as text; when serial
// numbers outgrow their barcode, the warning that names the first copy of
// each, whose Cancel stops the run before anything prints (unattended, it
// says that the run prints as it is); then the output's surface (a failure
// when the printer cannot print) and the composer's pages, each page and
// card shown to the watch, a merged run's cards drawn on the options'
// threads. A run the watch stops aborts the job it is in
// and says so: a PDF file is left as it was; of a printer, the passes
// (and their pages) that had gone, or that nothing had. A printer that
// does not take a pass after others went is a failure that names the
// passes printed and those not. Failures go to the caller.
PrinterRunResult printOnPrinter(clsDocument &document, const PrinterDescription &printer, PrintOutput &output,
                                const QString &procedure, const RunOptions &options = {});

// The run of the document (whose print context it changes as above) with
// that many copies on the named printer; the wait cursor shows while it
// runs unless a watch shows its progress.
PrintRunResult printDocument(clsDocument &document, double copies, const QString &printerName,
                             PrintOutput &output, const RunWatch &watch = {});

} // namespace vlm
