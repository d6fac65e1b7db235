#pragma once
// Printing into a PDF file, offered beside the installed printers as Qt's own
// print dialog offers it on Linux. It is no installed printer: it is listed
// by the printer setup only, and the program's printer becomes it when the
// user chooses it there. Its port is the file that its jobs are written into;
// it offers every paper that has a stored number, without unprintable
// borders.

#include "platform/printers.h"

class QPrinter;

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
// Points the printer at the file; false without a file.
bool preparePdfFilePrinter(QPrinter &printer, const QString &file);

} // namespace vlm
