#include "printing/pdfprint.h"

#include "common/failures.h"
#include "datamerge/clsDatabase.h"
#include "document/clsDocument.h"
#include "platform/databaserecordset.h"
#include "printing/printersurface.h"
#include "printsetup/clsPrintContext.h"

#include <QPrinter>

#include <memory>

namespace vlm {
namespace {

// The records of the data source's current query, when there are any.
std::unique_ptr<Recordset> currentRecords(clsDocument &document)
{
    const std::shared_ptr<clsDatabase> source = document.getDatabaseSettings();
    if (!source || source->getTotalRecordsForCurrentQuery() <= 0)
        return nullptr;
    return reportingFailures(QStringLiteral("printDocumentToPdf"), EngineFailures,
                             [&]() -> std::unique_ptr<Recordset> {
                                 std::unique_ptr<Recordset> records = source->getRecordsForCurrentQuery();
                                 if (records && records->recordCount() > 0)
                                     return records;
                                 return nullptr;
                             });
}

} // namespace

void applyPrintQuantity(clsPrintContext &printContext, const PdfPrintOptions &options)
{
    if (options.sheets) {
        printContext.setVolumeOption(VolumeOption::SpecifySheets);
        printContext.setSheets(*options.sheets);
        printContext.setTotalCellsOnThePage(printContext.getTotalCellsOnThePage());
    } else if (options.copies) {
        printContext.setVolumeOption(VolumeOption::SpecifyCards);
        printContext.setReplicas(*options.copies);
    }
}

PdfPrintResult printDocumentToPdf(clsDocument &document, const QString &pdfPath,
                                  const PdfPrintOptions &options)
{
    PdfPrintResult result;
    clsPrintContext &context = document.getPrintContext();
    context.setTotalCellsOnThePage(document.getPageSettings().getTotalCellsOnThePage());
    applyPrintQuantity(context, options);
    const std::unique_ptr<Recordset> records = currentRecords(document);
    if (records)
        context.setTotalRecords(records->recordCount());
    result.kind = cardKindOf(document.getDocumentLayers(), bool(records));

    QPrinter printer(QPrinter::HighResolution);
    setPdfOutput(printer, document.getPageSettings(), pdfPath);
    PrinterSurface surface(printer);
    SheetComposer composer(document, surface, result.kind, CardScale::Full, records.get());
    bool composed = true;
    const int64_t pages = composer.planner().totalPages();
    for (int64_t p = 0; p < pages && composed; ++p) {
        composed = composer.composePage(p);
        surface.newPage();
    }
    if (composed) {
        result.printed = surface.endJob() && surface.pagesBegun() > 0;
    } else {
        surface.abortJob();
    }
    result.pages = surface.pagesBegun();
    result.cards = composer.cardsPasted();
    return result;
}

} // namespace vlm
