/*
 * Runs a document's print job. printDocument checks the copies, selects the printer and fixes the
 * page offsets. printOnPrinter then sets up the run (setUpPrintRun), asks about outgrown serial
 * numbers, opens the output's surface and hands it to a SheetComposer that composes every pass.
 * PrinterOutput picks either a PDF file surface or a printer job, and keeps the refusal and queue
 * notice it found so they can be reported after composing. JobGuard watches the surface pointer so
 * that any exit, by return or throw, aborts a job still open.
 */
#include "printing/printrun.h"

#include "common/clsMousePointer.h"
#include "common/failures.h"
#include "common/modError.h"
#include "datamerge/clsDatabase.h"
#include "datamerge/modDatabaseDriver.h"
#include "document/clsDocument.h"
#include "document/layers/clsCollLayers.h"
#include "platform/databaserecordset.h"
#include "platform/messages.h"
#include "platform/pdffileprinter.h"
#include "platform/printers.h"
#include "platform/printingsystemthread.h"
#include "platform/rounding.h"
#include "printing/pdffilesurface.h"
#include "printsetup/clsPrintContext.h"
#include "printsetup/modPrintSettings.h"
#include "printsetup/modPrinterDriver.h"

#include <QDir>

#include <algorithm>
#include <limits>

namespace vlm {
namespace {

// Aborts the job that a run left open on its way out.
class JobGuard {
public:
    // Binds to the caller's pointer variable, not its value, so the destructor sees whatever the
    // pointer holds when the scope ends; a null pointer is skipped.
    explicit JobGuard(PrintSurface *&surface)
        : surface_(surface)
    {
    }
    ~JobGuard()
    {
        // Only a job still open is aborted; after the composer ended its jobs with endJob, the
        // guard does nothing.
        if (surface_ && surface_->isJobOpen())
            surface_->abortJob();
    }
    JobGuard(const JobGuard &) = delete;
    JobGuard &operator=(const JobGuard &) = delete;

private:
    PrintSurface *&surface_;
};

// What the report of a printer that did not take the run says; "" for the
// standard text of a printer error.
QString refusedBy(const PrinterDescription &printer, const QString &reason)
{
    // Device "Big" with reason "offline" gives: Nothing was printed on "Big": offline.
    if (reason.isEmpty())
        return {};
    return QStringLiteral("Nothing was printed on \"%1\": %2").arg(printer.deviceName, reason);
}

// "pass 2", "passes 2 to 4"; "page 3", "pages 3 to 9".
QString numbered(const QString &one, const QString &many, int64_t first, int64_t last)
{
    if (first == last)
        return one + QLatin1Char(' ') + QString::number(first);
    return QStringLiteral("%1 %2 to %3").arg(many).arg(first).arg(last);
}

// The passes of the run that went to the printer (the jobs that ended
// whole) and those that did not, with their pages: "Pass 1 of 3 (pages 1
// to 10) was printed on "Big"; passes 2 to 3 (pages 11 to 30) were not".
QString passesPrinted(const PrinterDescription &printer, const SheetComposer &composer)
{
    // went counts ended jobs and sent their pages; the unprinted range runs from sent + 1 to the
    // planner's total, so the two page ranges cover every page once.
    const int64_t passes = composer.planner().jobCount();
    const int64_t pages = composer.planner().totalPages();
    const int64_t went = composer.jobsEnded();
    const int64_t sent = composer.pagesOfJobsEnded();
    // The first clause agrees with went, the second with passes - went: 1 ended of 3 gives "was"
    // and "were".
    const auto were = [](int64_t count) {
        return count == 1 ? QStringLiteral("was") : QStringLiteral("were");
    };
    return numbered(QStringLiteral("Pass"), QStringLiteral("Passes"), 1, went)
           + QStringLiteral(" of %1 (").arg(passes)
           + numbered(QStringLiteral("page"), QStringLiteral("pages"), 1, sent)
           + QStringLiteral(") %1 printed on \"%2\"; ").arg(were(went), printer.deviceName)
           + numbered(QStringLiteral("pass"), QStringLiteral("passes"), went + 1, passes)
           + QStringLiteral(" (") + numbered(QStringLiteral("page"), QStringLiteral("pages"), sent + 1, pages)
           + QStringLiteral(") %1 not").arg(were(passes - went));
}

// What the user is told of a run the watch stopped.
QString stoppedRunText(const PrinterDescription &printer, const SheetComposer &composer)
{
    // The file printer writes every pass in one job, so a stopped run names the file at
    // printer.port instead of listing passes.
    if (isPdfFilePrinter(printer.deviceName))
        return QStringLiteral("Printing was cancelled: \"%1\" was not written, and is as it was.")
            .arg(QDir::toNativeSeparators(printer.port));
    // With no job ended, passesPrinted would start from pass 1 to 0, so a plain sentence replaces
    // it.
    if (composer.jobsEnded() == 0)
        return QStringLiteral("Printing was cancelled: nothing was sent to \"%1\".").arg(printer.deviceName);
    return QStringLiteral("Printing was cancelled. ") + passesPrinted(printer, composer) + QLatin1Char('.');
}

// The cards of the run that the context describes.
int64_t cardsOfRun(const clsPrintContext &context, CardKind kind)
{
    // Records are counted inclusively and clamped at zero, widened to int64_t first: start 5, end
    // 14 gives 10 records, and 3 copies make 30 cards; a run without merge counts one record, so
    // cards equal copies.
    const PrintJobInput job = context.getPrintJob(kind == CardKind::Merged);
    const int64_t records =
        job.merge ? std::max<int64_t>(0, int64_t(job.endRecord) - job.startRecord + 1) : 1;
    return int64_t(job.copies) * records;
}

// Whether the run goes on: the user is asked when some object would print
// a serial number otherwise than numbered; without a user, told that the
// run prints as it is.
bool serialNumbersFit(const PrintRunSetUp &run, bool unattended)
{
    // No outgrown number means nothing to ask, and the run goes on.
    if (run.outgrownNumbers.isEmpty())
        return true;
    const QString text = QStringLiteral("The serial numbers of this run do not all print as numbered:\r\n")
                         + run.outgrownNumbers.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n");
    // With no one to press Cancel, the warning only informs and the run continues.
    if (unattended) {
        showMessageBox({text
                            + QStringLiteral("The run prints as it is, and each copy that prints otherwise "
                                             "is named at its end."),
                        MessageIcon::Warning});
        return true;
    }
    // Only OK continues; any other answer stops the run before printOnPrinter opens a surface.
    return showMessageBox({text
                               + QStringLiteral("OK prints the run as it is; Cancel stops it before "
                                                "anything is printed."),
                           MessageIcon::Warning, MessageButtons::OkCancel})
           == MessageAnswer::Ok;
}

// Rounds to the nearest whole number in the current rounding mode (by default 2.5 gives 2) and
// caps at INT32_MAX so a huge double does not overflow the cast.
int32_t asReplicas(double copies)
{
    const double rounded = std::nearbyint(copies);
    return int32_t(std::min<double>(rounded, std::numeric_limits<int32_t>::max()));
}

} // namespace

PrinterOutput::PrinterOutput() = default;

PrinterOutput::~PrinterOutput() = default;

// Every field is reset first, so one PrinterOutput can be opened again and the previous surface
// and job are released before new ones are made.
PrintSurface *PrinterOutput::open(const PrinterDescription &printer, const clsPageSettings &pageSettings)
{
    surface_.reset();
    job_.reset();
    refusal_.clear();
    notice_.clear();
    // The PDF file printer skips the queue and printer checks; its surface writes to the path in
    // printer.port under the job title.
    toFile_ = isPdfFilePrinter(printer.deviceName);
    if (toFile_) {
        surface_ = std::make_unique<PdfFileSurface>(pageSettings, printer.port, jobTitle_);
        return surface_.get();
    }
    // A refusal from the queue wins; only a queue without one has its printer prepared.
    const QueueState queue = printerSystem().queueState(printer.deviceName);
    refusal_ = queue.refusal;
    if (refusal_.isEmpty())
        job_ = printerSystem().preparePrinter(printer.deviceName);
    // No job and no recorded reason: if the printing system also did not answer, that becomes the
    // reason; otherwise refusal stays empty and printOnPrinter throws the standard printer error.
    if (!job_) {
        if (refusal_.isEmpty() && !printerSystem().answered())
            refusal_ = printingSystemDoesNotAnswer();
        return nullptr;
    }
    job_->printer->setDocName(jobTitle_);
    // setPrinterPage returns why the printer does not take the document's page; any reason returns
    // before a surface exists.
    refusal_ = setPrinterPage(*job_, pageSettings);
    if (!refusal_.isEmpty())
        return nullptr;
    // The queue's notice is kept only once a surface is opened; printDocument shows it after a
    // printed run.
    notice_ = queue.notice;
    surface_ = std::make_unique<PrinterSurface>(job_);
    return surface_.get();
}

PassJobs PrinterOutput::passJobs() const
{
    // The file and a QPrinter writing PDF each produce one file, so all passes go into one job; a
    // real printer gets one job per pass.
    const bool intoOneFile = toFile_ || (job_ && job_->printer->outputFormat() == QPrinter::PdfFormat);
    return intoOneFile ? PassJobs::AllInOne : PassJobs::OneEach;
}

QString PrinterOutput::refusal() const
{
    // A refusal from open comes first, and without a surface or for the file there is nothing more
    // to ask. Otherwise open made a PrinterSurface, which says whether the printer refused a job
    // it ended.
    if (!refusal_.isEmpty() || !surface_ || toFile_)
        return refusal_;
    // Not to the file: the surface is the printer's.
    return static_cast<const PrinterSurface &>(*surface_).refusal();
}

void initPrinter(clsPageSettings &pageSettings)
{
    // Failures are reported under the name "initPrinter".
    reportingFailures(QStringLiteral("initPrinter"), EngineFailures, [&] {
        // The offsets measured when the paper was chosen are those of the
        // printer current then. A printer that does not offer the paper, or
        // cannot be asked, leaves the page settings as they are: the job's
        // page says whether it takes that paper (setPrinterPage).
        const int16_t paper = pageSettings.getPaperSizeNumber();
        if (modPrinterDriver::offersPaper(paper))
            pageSettings.setPaperSizeNumber(paper, true);
    });
}

std::unique_ptr<Recordset> currentRecords(clsDocument &document, const QString &procedure, bool *unreadable)
{
    const std::shared_ptr<clsDatabase> source = document.getDatabaseSettings();
    // These early returns leave *unreadable untouched, so a caller's flag keeps its prior value;
    // setUpPrintRun's starts as false.
    if (!source || !source->isDatabaseAssociated()
        || !modDatabaseDriver::isTablePresent(source->getDatabaseObject().get(),
                                              source->getAssociatedTable()))
        return nullptr;
    // read turns true only when the query returned. If it threw, read stays false and the records
    // count as unreadable.
    bool read = false;
    std::unique_ptr<Recordset> records =
        reportingFailures(procedure, EngineFailures, [&]() -> std::unique_ptr<Recordset> {
            try {
                std::unique_ptr<Recordset> opened = source->getRecordsForCurrentQuery();
                read = true;
                // An empty result set gives null with read true: not unreadable, so setUpPrintRun
                // prints the fields as text.
                return opened && opened->recordCount() > 0 ? std::move(opened) : nullptr;
            } catch (const DatabaseError &error) {
                // Rethrown with the same number and a message naming the table and database path.
                throw DatabaseError(
                    error.number(),
                    QStringLiteral("The table '%1' of the database '%2' could not be read: %3")
                        .arg(source->getAssociatedTable(), source->getDatabasePath(), error.description()));
            }
        });
    if (unreadable)
        *unreadable = !read;
    return records;
}

PrintRunSetUp setUpPrintRun(clsDocument &document, clsPrintContext &context, const QString &procedure,
                            std::optional<int32_t> copies)
{
    PrintRunSetUp run;
    const clsPageSettings &pageSettings = document.getPageSettings();
    context.setTotalCellsOnThePage(pageSettings.getTotalCellsOnThePage());
    // Given copies always win. Otherwise only a context with no replicas (0 or less) gets the
    // dialog's default for the page's rows and columns, so a preview's own count is kept.
    if (copies)
        context.setReplicas(*copies);
    else if (context.getReplicas() <= 0)
        context.setReplicas(int32_t(modPrintSettings::getDefaultReplicas(
            &context, pageSettings.getNumOfRows(), pageSettings.getNumOfCols())));
    const clsCollLayers &layers = document.getDocumentLayers();
    const CardNeeds needs = cardNeedsOf(layers);
    // Records are read only when the layers need them. fieldsAsText is also set when the records
    // are unreadable, but printOnPrinter returns before telling the user.
    if (needs.record) {
        run.records = currentRecords(document, procedure, &run.recordsUnreadable);
        run.fieldsAsText = !run.records;
    }
    // Without records the context's total records stays as it was.
    if (run.records)
        context.setTotalRecords(run.records->recordCount());
    run.kind = cardKindOf(needs, bool(run.records));
    // Plain runs skip the check. cardsOfRun reads copies and records from the context, so it must
    // come after the replicas and total records are set above.
    if (run.kind != CardKind::Plain)
        run.outgrownNumbers = outgrownNumbers(layers, pageSettings, cardsOfRun(context, run.kind));
    return run;
}

QStringList outgrownNumbers(const clsCollLayers &layers, const clsPageSettings &pageSettings, int64_t cards)
{
    QStringList lines;
    // Layers and objects are 1-based; objects without drawing data are skipped, and each object
    // adds at most one line.
    for (int32_t l = 1; l <= layers.getNumberOfLayers(); ++l) {
        const std::shared_ptr<clsCollObj> &objects = layers.getLayerItem(l)->getObjects();
        for (int32_t o = 1; o <= objects->getNumberOfObjects(); ++o)
            if (const std::shared_ptr<DrawingObject> object = objects->getObjectItem(o)->getObjectData())
                if (const QString line = object->outgrownNumber(pageSettings, cards); !line.isEmpty())
                    lines << line;
    }
    return lines;
}

PrinterRunResult printOnPrinter(clsDocument &document, const PrinterDescription &printer, PrintOutput &output,
                                const QString &procedure, const RunOptions &options)
{
    PrinterRunResult result;
    // The document's own print context takes the run's replicas and keeps them afterwards.
    const PrintRunSetUp run = setUpPrintRun(document, document.getPrintContext(), procedure, options.copies);
    result.kind = run.kind;
    result.recordsUnreadable = run.recordsUnreadable;
    if (run.recordsUnreadable)
        return result; // said; no card prints without its records
    // Stopping here sets stopped without opening any output, so nothing is sent.
    if (!serialNumbersFit(run, options.unattended)) {
        result.stopped = true;
        return result;
    }
    if (run.fieldsAsText)
        showMessageBox({QStringLiteral("There are no records in the associated table. \r\n"
                                       "Fields placed on the active document would be printed as ordinary "
                                       "text."),
                        MessageIcon::Information});
    PrintSurface *surface = output.open(printer, document.getPageSettings());
    // Made right after open, so every later exit (the throws below and any from composeRun) aborts
    // a job left open.
    const JobGuard guard(surface);
    // A null surface throws with the output's reason, or with the standard printer text when it
    // gave none.
    if (!surface)
        throw Error(ErrorNumber::PrinterError, refusedBy(printer, output.refusal()));
    SheetComposer composer(document, *surface, run.kind, CardScale::Full, run.records.get());
    composer.setBarcodeReport(options.report);
    composer.setCardThreads(options.cardThreads);
    composer.setWatch(options.watch);
    result.printed = composer.composeRun(output.passJobs());
    // A failed run with a refusal throws. Before any job ended it gives only the reason; after, it
    // gives the passes and pages that went, then the reason. A failed run without a refusal
    // returns printed false.
    if (!result.printed && !output.refusal().isEmpty())
        throw Error(ErrorNumber::PrinterError,
                    composer.jobsEnded() == 0
                        ? refusedBy(printer, output.refusal())
                        : passesPrinted(printer, composer) + QStringLiteral(": ") + output.refusal());
    // A stopped run is reported as information, not thrown, with the pages of the jobs that ended.
    if (composer.stopped()) {
        result.stopped = true;
        result.pagesSent = composer.pagesOfJobsEnded();
        showMessageBox({stoppedRunText(printer, composer), MessageIcon::Information});
    }
    // Counts every page begun on the surface, including those of an aborted job.
    result.pages = surface->pagesBegun();
    result.cards = composer.cardsPasted();
    result.cardsRedrawn = composer.cardsRedrawn();
    result.cardsNoted = composer.cardsNoted();
    result.cardThreads = composer.cardThreadsDrawing();
    return result;
}

PrintRunResult printDocument(clsDocument &document, double copies, const QString &printerName,
                             PrintOutput &output, const RunWatch &watch)
{
    // !(copies > 0) also rejects NaN, which copies <= 0 would let through.
    if (!(copies > 0)) {
        modError::showMessage(modError::ErrorKind,
                              QStringLiteral("Number of copies must be greater than zero"));
        return PrintRunResult::NoCopies;
    }
    clsMousePointer pointer;
    // A watch shows its own progress dialog, so the wait cursor is not shown.
    if (!watch)
        pointer.showWaitingState();
    const QString procedure = QStringLiteral("printDocument");
    const std::optional<PrintRunResult> ran =
        reportingFailures(procedure, EngineFailures, [&]() -> std::optional<PrintRunResult> {
            modPrinterDriver::selectPrinter(printerName);
            initPrinter(document.getPageSettings());
            // Thrown inside reportingFailures, so it is reported as "printDocument".
            const std::optional<PrinterDescription> current = modPrinterDriver::getCurrentPrinter();
            if (!current)
                throw Error(ErrorNumber::PrinterError);
            RunOptions options;
            options.copies = asReplicas(copies);
            options.watch = watch;
            const PrinterRunResult run = printOnPrinter(document, *current, output, procedure, options);
            // Anything neither printed nor stopped, such as unreadable records, counts as Failed.
            return run.printed   ? PrintRunResult::Printed
                   : run.stopped ? PrintRunResult::Stopped
                                 : PrintRunResult::Failed;
        });
    // The queue notice (a paused queue) is shown only after a printed run.
    if (ran == PrintRunResult::Printed && !output.notice().isEmpty())
        showMessageBox({output.notice(), MessageIcon::Information});
    // An empty result from reportingFailures counts as Failed.
    return ran.value_or(PrintRunResult::Failed);
}

} // namespace vlm
