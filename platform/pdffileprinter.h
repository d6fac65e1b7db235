#pragma once
// Printing into a PDF file: a printer that is always installed beside the
// system's printers (printsetup/modPrinterDriver.h), as a print-to-PDF
// printer is on the desktop the program was first made for, so that a
// document can be printed without a printing system. Its port is the file
// that its jobs are written into, which the printer setup chooses; it offers
// every paper that has a stored number, without unprintable borders. The
// program's own PDF writer writes its jobs (printing/pdffilesurface.h).

#include "platform/printers.h"

namespace vlm {

// The name under which it is offered and kept as the program's printer.
QString pdfFilePrinterName();
bool isPdfFilePrinter(const QString &deviceName);

// The PDF file printer that writes into the file.
PrinterDescription pdfFilePrinter(const QString &file);

QList<PaperEntry> pdfFilePapers();
// The paper it starts with: Letter where the locale measures in inches, else A4.
int16_t pdfFileDefaultPaper();
// One of its papers in portrait; nothing for a number it does not offer.
std::optional<PaperMetrics> measurePdfFilePaper(int16_t paperNumber);

} // namespace vlm
