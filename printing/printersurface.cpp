#include "printing/printersurface.h"

#include "document/clsPageSettings.h"
#include "platform/papernumbers.h"
#include "platform/printers.h"
#include "printsetup/modPrinterDriver.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPen>
#include <QPrinter>

namespace vlm {

PrinterSurface::PrinterSurface(QPrinter &printer)
    : printer_(printer)
{
}

PrinterSurface::~PrinterSurface()
{
    endJob();
}

QRectF PrinterSurface::printableArea() const
{
    const QPageLayout layout = printer_.pageLayout();
    return layout.fullRect(QPageLayout::Inch).marginsRemoved(layout.margins(QPageLayout::Inch));
}

double PrinterSurface::drawableWidth() const
{
    return printableArea().width();
}

double PrinterSurface::drawableHeight() const
{
    return printableArea().height();
}

QPointF PrinterSurface::toDevice(const QPointF &inches) const
{
    const double dpi = printer_.resolution();
    return (inches + printableArea().topLeft()) * dpi;
}

bool PrinterSurface::beginJob()
{
    if (!painter_.begin(&printer_))
        return false;
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    return true;
}

bool PrinterSurface::beginNextPage()
{
    return printer_.newPage();
}

void PrinterSurface::endPainter()
{
    if (painter_.isActive())
        painter_.end();
}

void PrinterSurface::finishJob()
{
    const bool drawn = painter_.isActive();
    endPainter();
    // The job goes to the printing system as the painter ends.
    if (drawn && printer_.outputFormat() == QPrinter::NativeFormat) {
        refusal_ = printerSystem().jobRefusal();
        if (!refusal_.isEmpty())
            markJobRefused();
    }
}

void PrinterSurface::cancelJob()
{
    printer_.abort();
    endPainter();
    // A PDF file cannot be aborted: what was drawn is written when the
    // painter ends, so the unfinished file is removed.
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty())
        QFile::remove(printer_.outputFileName());
}

void PrinterSurface::paintPictureOnPage(const QImage &picture, const QRectF &area)
{
    const PrintPicture &printed = pictures_.pictureOf(picture);
    painter_.setRenderHint(QPainter::LosslessImageRendering, printed.form != PictureForm::ManyColours);
    painter_.drawImage(QRectF(toDevice(area.topLeft()), toDevice(area.bottomRight())), printed.image);
}

void PrinterSurface::drawLineOnPage(const QPointF &from, const QPointF &to, Color color, int32_t style)
{
    QPen pen(toQColor(color));
    pen.setWidth(0);
    pen.setCosmetic(true);
    pen.setStyle(style == SurfaceLineStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
    painter_.setPen(pen);
    painter_.drawLine(QLineF(toDevice(from), toDevice(to)));
}

QPageLayout printoutPageLayout(const clsPageSettings &pageSettings)
{
    QPageSize paper = pageSizeOfPaperNumber(pageSettings.getPaperSizeNumber());
    if (!paper.isValid())
        paper =
            QPageSize(QSizeF(pageSettings.getPaperWidth(), pageSettings.getPaperHeight()), QPageSize::Inch);
    return QPageLayout(paper,
                       pageSettings.getPrintoutOrientation() == modPrinterDriver::Landscape
                           ? QPageLayout::Landscape
                           : QPageLayout::Portrait,
                       QMarginsF(pageSettings.getPrintoutLeftGrip(), pageSettings.getPrintoutTopGrip(),
                                 pageSettings.getPrintoutRightGrip(), pageSettings.getPrintoutBottomGrip()),
                       QPageLayout::Inch);
}

void setPrinterPage(QPrinter &printer, const clsPageSettings &pageSettings)
{
    // The whole paper, whatever borders the printer keeps: the surface
    // itself starts its positions at the page settings' printable area, so
    // the margins need not pass the printer's own minimum to hold.
    QPageLayout layout = printoutPageLayout(pageSettings);
    layout.setMode(QPageLayout::FullPageMode);
    printer.setFullPage(true);
    printer.setPageLayout(layout);
}

void setPdfOutput(QPrinter &printer, const clsPageSettings &pageSettings, const QString &pdfPath)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    setPrinterPage(printer, pageSettings);
}

} // namespace vlm
