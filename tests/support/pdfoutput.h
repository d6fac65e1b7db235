#pragma once
// A printer that writes a PDF file in place of a print queue, for the tests
// that read back what a run printed.

#include "document/clsPageSettings.h"
#include "printing/printersurface.h"

#include <QPrinter>
#include <QString>

namespace vlm::test {

// The printer writes a PDF file of the page settings' printout (at the
// resolution it was made with).
inline void setPdfOutput(QPrinter &printer, const clsPageSettings &pageSettings, const QString &pdfPath)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    layPage(printer, printoutPageLayout(pageSettings));
}

} // namespace vlm::test
