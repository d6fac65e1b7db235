/*
 * Prints a document into a PDF file through the same run the print dialog uses. The requested
 * quantity is first written into the document's print context. The options are then copied into
 * the run, which goes to the PDF file printer.
 */
#include "printing/pdfprint.h"

#include "document/clsDocument.h"
#include "platform/pdffileprinter.h"
#include "printing/printrun.h"
#include "printsetup/clsPrintContext.h"

#include <cstdint>

namespace vlm {

void applyPrintQuantity(clsPrintContext &printContext, const PdfPrintOptions &options)
{
    // Sheets are checked first, so they win when both are set; the replicas are then derived from
    // the sheet count.
    if (options.sheets) {
        printContext.setVolumeOption(VolumeOption::SpecifySheets);
        printContext.setSheets(*options.sheets);
        printContext.takeReplicasFromSheets();
    } else if (options.copies) {
        printContext.setVolumeOption(VolumeOption::SpecifyCards);
        printContext.setReplicas(*options.copies);
    }
}

PdfPrintResult printDocumentToPdf(clsDocument &document, const QString &pdfPath,
                                  const PdfPrintOptions &options, const QString &title)
{
    applyPrintQuantity(document.getPrintContext(), options);
    PrinterOutput output;
    output.setJobTitle(title);
    RunOptions run;
    // With sheets, the context already holds the replicas, so the run gets no copy count of its
    // own.
    run.copies = options.sheets ? std::nullopt : options.copies;
    run.report = options.report;
    run.watch = options.watch;
    run.unattended = options.unattended;
    run.cardThreads = options.cardThreads;
    PdfPrintResult result =
        printOnPrinter(document, pdfFilePrinter(pdfPath), output, QStringLiteral("printDocumentToPdf"), run);
    // A run that succeeds but draws no page is still reported as not printed.
    result.printed = result.printed && result.pages > 0; // no page, no file
    return result;
}

} // namespace vlm
