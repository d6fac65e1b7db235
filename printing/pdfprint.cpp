#include "printing/pdfprint.h"

#include "document/clsDocument.h"
#include "platform/databaserecordset.h"
#include "printing/pdffilesurface.h"
#include "printing/printrun.h"
#include "printsetup/clsPrintContext.h"

#include <memory>

namespace vlm {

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
    const std::unique_ptr<Recordset> records =
        currentRecords(document, QStringLiteral("printDocumentToPdf"), &result.recordsUnreadable);
    if (result.recordsUnreadable)
        return result;
    if (records)
        context.setTotalRecords(records->recordCount());
    result.kind = cardKindOf(document.getDocumentLayers(), bool(records));

    PdfFileSurface surface(document.getPageSettings(), pdfPath);
    SheetComposer composer(document, surface, result.kind, CardScale::Full, records.get());
    result.printed = composer.composeRun(PassJobs::AllInOne) && surface.pagesBegun() > 0 && surface.isWhole();
    result.pages = surface.pagesBegun();
    result.cards = composer.cardsPasted();
    result.cardsRedrawn = composer.cardsRedrawn();
    return result;
}

} // namespace vlm
