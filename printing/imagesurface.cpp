/*
 * Draws the print engine's cards and lines on a preview picture box, turning inches into whole
 * pixels at the surface's resolution. sizeToPaper gives the box the paper's pixel size, and the
 * drawable size is the box's size divided by that resolution.
 */
#include "printing/imagesurface.h"

#include "common/modPictureBox.h"
#include "document/clsPageSettings.h"
#include "platform/picturebox.h"
#include "platform/rounding.h"

namespace vlm {

// A resolution of zero or below falls back to 96, so toPixels and the drawable size never scale by
// a value that is not positive.
ImageSurface::ImageSurface(PictureBox &page, double dotsPerInch)
    : page_(page)
    , dpi_(dotsPerInch > 0 ? dotsPerInch : PreviewDotsPerInch)
{
}

bool ImageSurface::sizeToPaper(const clsPageSettings &pageSettings)
{
    // Example: 8.5 inches at 96 dpi is 816 pixels.
    const int width = toPixels(pageSettings.getPrintoutWidth());
    const int height = toPixels(pageSettings.getPrintoutHeight());
    if (width <= 0 || height <= 0)
        return false;
    page_.setBackColor(White);
    return modPictureBox::ResizePictureBox(page_, width, height);
}

double ImageSurface::drawableWidth() const
{
    return page_.width() / dpi_;
}

double ImageSurface::drawableHeight() const
{
    return page_.height() / dpi_;
}

int ImageSurface::toPixels(double inches) const
{
    return roundHalfEven(inches * dpi_);
}

bool ImageSurface::beginNextPage()
{
    clearPage();
    return true;
}

void ImageSurface::paintPictureOnPage(const QImage &picture, const QRectF &area, const PrintPicture *)
{
    const int left = toPixels(area.left());
    const int top = toPixels(area.top());
    // The width is the difference of the two rounded edges, not a rounded width: an area from 0.5
    // to 1.5 inches at 96 dpi gives 48 and 144, so 96 pixels, and a cell that starts at 1.5 starts
    // exactly at 144.
    const int width = toPixels(area.right()) - left;
    const int height = toPixels(area.bottom()) - top;
    if (width > 0 && height > 0)
        page_.paintPicture(picture, left, top, width, height, 0, 0, picture.width(), picture.height());
}

void ImageSurface::drawLineOnPage(const QPointF &from, const QPointF &to, Color color, int32_t style)
{
    page_.setDrawWidth(1);
    page_.setDrawMode(13);
    page_.setDrawStyle(style == SurfaceLineStyle::Dotted ? SurfaceLineStyle::Dotted
                                                         : SurfaceLineStyle::Solid);
    page_.setForeColor(color);
    page_.line(toPixels(from.x()), toPixels(from.y()), toPixels(to.x()), toPixels(to.y()));
}

void ImageSurface::clearPage()
{
    page_.clearPicture();
}

} // namespace vlm
