/*
 * Describes the PDF file printer: its fixed name, and a description whose port is the file the
 * jobs go into. It also gives the papers it offers as stored numbers and their sizes in inches,
 * with no unprintable borders.
 */
#include "platform/pdffileprinter.h"

#include "platform/papernumbers.h"

#include <QLocale>
#include <QSizeF>

namespace vlm {

QString pdfFilePrinterName()
{
    return QStringLiteral("Print to File (PDF)");
}

bool isPdfFilePrinter(const QString &deviceName)
{
    return deviceName == pdfFilePrinterName();
}

PrinterDescription pdfFilePrinter(const QString &file)
{
    return {pdfFilePrinterName(), QStringLiteral("PDF"), file};
}

QList<PaperEntry> pdfFilePapers()
{
    QList<PaperEntry> papers;
    // Every Qt page size id is tried. Sizes that give no stored number (0) are left out, so the
    // list holds only papers that measurePdfFilePaper can measure back.
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const QPageSize size(static_cast<QPageSize::PageSizeId>(id));
        if (id == QPageSize::Custom || !size.isValid())
            continue;
        if (const int16_t number = paperNumberOf(size); number != 0)
            papers.append({number, size.name()});
    }
    return papers;
}

int16_t pdfFileDefaultPaper()
{
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem
               ? paperNumberOf(QPageSize(QPageSize::Letter))
               : paperNumberOf(QPageSize(QPageSize::A4));
}

std::optional<PaperMetrics> measurePdfFilePaper(int16_t paperNumber)
{
    const QPageSize size = pageSizeOfPaperNumber(paperNumber);
    if (!size.isValid())
        return std::nullopt;
    const QSizeF inches = size.size(QPageSize::Inch);
    PaperMetrics metrics;
    metrics.paperWidth = inches.width();
    metrics.paperHeight = inches.height();
    // A PDF page has no unprintable border, so all four offsets are zero.
    metrics.leftOffset = metrics.rightOffset = metrics.topOffset = metrics.bottomOffset = 0;
    return metrics;
}

} // namespace vlm
