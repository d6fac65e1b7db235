// How the line, the rectangle and the ellipse paint themselves and their
// thumbnails in a picture box.

#include "document/objects/clsEllipse.h"
#include "document/objects/clsLine.h"
#include "document/objects/clsRectangle.h"

#include "common/failures.h"
#include "platform/error.h"
#include "platform/picturebox.h"
#include "platform/rounding.h"

#include <algorithm>
#include <cstdlib>

void clsLine::draw(vlm::PictureBox &picBox)
{
    // The pen is set from the line's properties and left set afterwards, unlike the thumbnail,
    // which restores it.
    picBox.setDrawStyle(pen_.getLineStyle());
    picBox.setDrawWidth(pen_.getLineWidth());
    picBox.setForeColor(pen_.getLineColor());
    picBox.line(x1_, y1_, x2_, y2_);
}

void clsLine::getThumbnailPicture(vlm::PictureBox &srcPic, int32_t width, int32_t height)
{
    // The box's pen is saved first and restored once reportingFailures returns, so the thumbnail
    // leaves the box's pen as it found it.
    const int style = srcPic.drawStyle();
    const vlm::Color color = srcPic.foreColor();
    const int penWidth = srcPic.drawWidth();
    vlm::reportingFailures(QStringLiteral("getThumbnailPicture"), vlm::ErrorsOnly, [&] {
        srcPic.setDrawStyle(pen_.getLineStyle());
        srcPic.setForeColor(pen_.getLineColor());
        srcPic.setDrawWidth(pen_.getLineWidth());
        // A 5-pixel margin keeps the diagonal inside the thumbnail.
        srcPic.line(5, 5, width - 5, height - 5);
    });
    srcPic.setDrawStyle(style);
    srcPic.setForeColor(color);
    srcPic.setDrawWidth(penWidth);
}

namespace vlm {

void BoxShape::applyProperties(PictureBox &picBox) const
{
    const clsLineProperties &pen = properties_.getLineProperties();
    // Fill as well as pen is set, so the following box or circle fills as the shape's properties
    // say.
    picBox.setFillStyle(properties_.getFillStyle());
    picBox.setDrawStyle(pen.getLineStyle());
    picBox.setDrawWidth(pen.getLineWidth());
    picBox.setForeColor(pen.getLineColor());
    picBox.setFillColor(properties_.getFillColor());
}

} // namespace vlm

namespace {

// Runs a thumbnail's drawing with the shape's fill, restoring the box's own.
template <class Draw>
void withShapeFill(vlm::PictureBox &srcPic, const clsShapeProperties &properties, Draw draw)
{
    // Only the fill is saved and swapped; the thumbnail draws with whatever pen the box already
    // has.
    const int style = srcPic.fillStyle();
    const vlm::Color color = srcPic.fillColor();
    // withShapeFill stands for its callers, the shapes' "getThumbnailPicture", in failure reports.
    vlm::reportingFailures(QStringLiteral("getThumbnailPicture"), vlm::ErrorsOnly, [&] {
        srcPic.setFillStyle(properties.getFillStyle());
        srcPic.setFillColor(properties.getFillColor());
        draw();
    });
    srcPic.setFillStyle(style);
    srcPic.setFillColor(color);
}

} // namespace

void clsRectangle::draw(vlm::PictureBox &picBox)
{
    applyProperties(picBox);
    picBox.box(box_.getXMin(), box_.getYMin(), box_.getXMax(), box_.getYMax());
}

void clsRectangle::getThumbnailPicture(vlm::PictureBox &srcPic, int32_t width, int32_t height)
{
    withShapeFill(srcPic, getShapeProperties(), [&] { srcPic.box(2, 2, width - 2, height - 2); });
}

void clsEllipse::draw(vlm::PictureBox &picBox)
{
    applyProperties(picBox);
    const int32_t xmin = box_.getXMin(), xmax = box_.getXMax();
    const int32_t ymin = box_.getYMin(), ymax = box_.getYMax();
    // The sides are computed in double so the difference of two extreme int32 values cannot
    // overflow.
    const double a = std::abs(double(xmax) - xmin);
    const double b = std::abs(double(ymax) - ymin);
    if (a == 0 || b == 0)
        return;
    // The radius is half the larger side, and the aspect b / a squashes the circle into the box. A
    // 100 x 50 box gives radius 50 and aspect 0.5.
    const int32_t radius = vlm::roundHalfEven(std::max(a, b) / 2);
    // A 1 x 1 box gives radius roundHalfEven(0.5) = 0 and is skipped.
    if (radius <= 0)
        return;
    picBox.circle((double(xmin) + xmax) / 2, (double(ymin) + ymax) / 2, radius, b / a);
}

void clsEllipse::getThumbnailPicture(vlm::PictureBox &srcPic, int32_t width, int32_t height)
{
    withShapeFill(srcPic, getShapeProperties(), [&] {
        // A zero width would make height / width divide by zero, so it is raised as a vlm::Error
        // for withShapeFill to report.
        if (width == 0)
            throw vlm::Error(vlm::ErrorNumber::DivisionByZero);
        srcPic.circle(width / 2.0, height / 2.0, std::max(width, height) / 2.0, double(height) / width);
    });
}
