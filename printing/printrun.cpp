#include "printing/printrun.h"

#include "common/clsMousePointer.h"
#include "common/failures.h"
#include "common/modError.h"
#include "datamerge/clsDatabase.h"
#include "datamerge/modDatabaseDriver.h"
#include "document/clsDocument.h"
#include "platform/databaserecordset.h"
#include "platform/messages.h"
#include "platform/pdffileprinter.h"
#include "platform/printers.h"
#include "platform/rounding.h"
#include "printsetup/clsPrintContext.h"
#include "printsetup/modPrinterDriver.h"

#include <algorithm>
#include <limits>

namespace vlm {
namespace {

// Aborts the job that a run left open on its way out.
class JobGuard {
public:
    explicit JobGuard(PrintSurface *&surface)
        : surface_(surface)
    {
    }
    ~JobGuard()
    {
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
QString refusedBy(const std::optional<PrinterDescription> &printer, const QString &reason)
{
    if (reason.isEmpty())
        return {};
    return QStringLiteral("Nothing was printed on \"%1\": %2")
        .arg(printer ? printer->deviceName : QString(), reason);
}

int32_t asReplicas(double copies)
{
    const double rounded = std::nearbyint(copies);
    return int32_t(std::min<double>(rounded, std::numeric_limits<int32_t>::max()));
}

} // namespace

PrinterOutput::PrinterOutput()
    : printer_(QPrinter::HighResolution)
{
}

PrinterOutput::~PrinterOutput() = default;

PrintSurface *PrinterOutput::open(const PrinterDescription &printer, const clsPageSettings &pageSettings)
{
    surface_.reset();
    const bool toFile = isPdfFilePrinter(printer.deviceName);
    refusal_ = toFile ? QString() : printerSystem().whyNotAccepting(printer.deviceName);
    if (!refusal_.isEmpty())
        return nullptr;
    const bool prepared = toFile ? preparePdfFilePrinter(printer_, printer.port)
                                 : printerSystem().preparePrinter(printer_, printer.deviceName);
    if (!prepared)
        return nullptr;
    printer_.setDocName(jobTitle_);
    setPrinterPage(printer_, pageSettings);
    surface_ = std::make_unique<PrinterSurface>(printer_);
    return surface_.get();
}

PassJobs PrinterOutput::passJobs() const
{
    return printer_.outputFormat() == QPrinter::PdfFormat ? PassJobs::AllInOne : PassJobs::OneEach;
}

QString PrinterOutput::refusal() const
{
    if (!refusal_.isEmpty() || !surface_)
        return refusal_;
    return surface_->refusal();
}

void initPrinter(clsPageSettings &pageSettings)
{
    reportingFailures(QStringLiteral("initPrinter"), EngineFailures, [&] {
        const int16_t paper = pageSettings.getPaperSizeNumber();
        modPrinterDriver::setPrinterPaperSize(paper);
        modPrinterDriver::setPrinterOrientation(int16_t(pageSettings.getPrintoutOrientation()));
        // The offsets measured when the paper was chosen are those of the
        // printer current then. A printer that does not offer the paper, or
        // cannot be asked, leaves the page settings as they are.
        if (modPrinterDriver::getPrinterPaperSize() == paper && modPrinterDriver::isPrinterReady())
            pageSettings.setPaperSizeNumber(paper, true);
    });
}

std::unique_ptr<Recordset> currentRecords(clsDocument &document, const QString &procedure, bool *unreadable)
{
    const std::shared_ptr<clsDatabase> source = document.getDatabaseSettings();
    if (!source || !source->isDatabaseAssociated()
        || !modDatabaseDriver::isTablePresent(source->getDatabaseObject().get(),
                                              source->getAssociatedTable()))
        return nullptr;
    bool read = false;
    std::unique_ptr<Recordset> records =
        reportingFailures(procedure, EngineFailures, [&]() -> std::unique_ptr<Recordset> {
            try {
                std::unique_ptr<Recordset> opened = source->getRecordsForCurrentQuery();
                read = true;
                return opened && opened->recordCount() > 0 ? std::move(opened) : nullptr;
            } catch (const DatabaseError &error) {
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

PrintRunResult printDocument(clsDocument &document, double copies, const QString &printerName,
                             PrintOutput &output)
{
    if (!(copies > 0)) {
        modError::showMessage(modError::ErrorKind,
                              QStringLiteral("Number of copies must be greater than zero"));
        return PrintRunResult::NoCopies;
    }
    clsMousePointer pointer;
    pointer.showWaitingState();
    PrintSurface *surface = nullptr;
    const JobGuard guard(surface);
    const bool printed = reportingFailures(QStringLiteral("cmdPrint_Click"), EngineFailures, [&] {
        clsPrintContext &context = document.getPrintContext();
        context.setReplicas(asReplicas(copies));
        modPrinterDriver::selectPrinter(printerName);
        clsPageSettings &pageSettings = document.getPageSettings();
        initPrinter(pageSettings);

        bool unreadable = false;
        const std::unique_ptr<Recordset> records =
            currentRecords(document, QStringLiteral("cmdPrint_Click"), &unreadable);
        if (unreadable)
            return false; // said so; no card prints without its records
        if (records) {
            context.setTotalRecords(records->recordCount());
        } else if (takesRecords(document.getDocumentLayers())) {
            showMessageBox(
                {QStringLiteral("There are no records in the associated table. \r\n"
                                "Fields placed on the active document would be printed as ordinary "
                                "text."),
                 MessageIcon::Information});
        }
        const CardKind kind = cardKindOf(document.getDocumentLayers(), bool(records));

        const std::optional<PrinterDescription> current = modPrinterDriver::getCurrentPrinter();
        if (current)
            surface = output.open(*current, pageSettings);
        if (!surface)
            throw Error(ErrorNumber::PrinterError, refusedBy(current, output.refusal()));
        SheetComposer composer(document, *surface, kind, CardScale::Full, records.get());
        const bool composed = composer.composeRun(output.passJobs());
        if (!composed && !output.refusal().isEmpty())
            throw Error(ErrorNumber::PrinterError, refusedBy(current, output.refusal()));
        return composed;
    });
    return printed ? PrintRunResult::Printed : PrintRunResult::Failed;
}

} // namespace vlm
