#include "printing/pdffilesurface.h"

#include "printing/printersurface.h"

namespace vlm {

PdfFileSurface::PdfFileSurface(const clsPageSettings &pageSettings, const QString &pdfPath)
    : layout_(printoutPageLayout(pageSettings))
    , path_(pdfPath)
{
}

PdfFileSurface::~PdfFileSurface()
{
    endJob();
}

double PdfFileSurface::drawableWidth() const
{
    return layout_.paintRect(QPageLayout::Inch).width();
}

double PdfFileSurface::drawableHeight() const
{
    return layout_.paintRect(QPageLayout::Inch).height();
}

QPointF PdfFileSurface::toDevice(const QPointF &inches) const
{
    return (inches + layout_.paintRect(QPageLayout::Inch).topLeft()) * PdfWriter::DeviceDpi;
}

bool PdfFileSurface::beginJob()
{
    if (!writer_.open(path_))
        return false;
    writer_.beginPage(layout_.fullRect(QPageLayout::Point).size());
    return true;
}

bool PdfFileSurface::beginNextPage()
{
    writer_.beginPage(layout_.fullRect(QPageLayout::Point).size());
    return writer_.isWhole();
}

void PdfFileSurface::finishJob()
{
    if (writer_.isOpen() && !writer_.close())
        whole_ = false;
}

void PdfFileSurface::cancelJob()
{
    writer_.discard();
}

void PdfFileSurface::paintPictureOnPage(const QImage &picture, const QRectF &area)
{
    writer_.drawPicture(pictures_.pictureOf(picture),
                        QRectF(toDevice(area.topLeft()), toDevice(area.bottomRight())));
}

void PdfFileSurface::drawLineOnPage(const QPointF &from, const QPointF &to, Color color, int32_t style)
{
    writer_.drawLine(toDevice(from), toDevice(to), color, style == SurfaceLineStyle::Dotted);
}

} // namespace vlm
