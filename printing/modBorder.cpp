/*
 * Draws crop marks around a card's cell through the surface's drawLine, in the surface's inches.
 * drawCellMarks draws the dotted outline or the corner crosses, and drawPageMarks draws the ticks
 * on the drawable area's edges. Each function sets the line style before it draws, because every
 * drawLine call takes the style that was last set.
 */
#include "printing/modBorder.h"

#include "document/clsPageSettings.h"
#include "printing/printsurface.h"

using vlm::PrintSurface;

namespace modBorder {
namespace {

void line(PrintSurface &destination, double x1, double y1, double x2, double y2)
{
    destination.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

// Each arm reaches MarkSize to either side of the point, so a cross spans 0.2 inch end to end in
// each direction.
void cross(PrintSurface &destination, double x, double y)
{
    line(destination, x, y - MarkSize, x, y + MarkSize);
    line(destination, x - MarkSize, y, x + MarkSize, y);
}

} // namespace

void drawCellMarks(PrintSurface &destination, int32_t style, double width, double height, double x, double y)
{
    switch (style) {
    case CropMarks::Dotted:
        destination.setLineStyle(vlm::SurfaceLineStyle::Dotted);
        line(destination, x, y, x + width, y);
        line(destination, x + width, y, x + width, y + height);
        line(destination, x, y + height, x + width, y + height);
        line(destination, x, y, x, y + height);
        break;
    case CropMarks::Cross:
        destination.setLineStyle(vlm::SurfaceLineStyle::Solid);
        cross(destination, x, y);
        cross(destination, x + width, y);
        cross(destination, x, y + height);
        cross(destination, x + width, y + height);
        break;
    default: break;
    }
}

void drawPageMarks(PrintSurface &destination, double width, double height, double x, double y, int32_t column,
                   int32_t row)
{
    destination.setLineStyle(vlm::SurfaceLineStyle::Solid);
    // The top and left ticks depend only on the column or the row, so the first row and the first
    // column draw them. The right and bottom ticks are drawn for every cell and fall on each
    // other.
    if (row == 0) {
        line(destination, x, 0, x, MarkSize);
        line(destination, x + width, 0, x + width, MarkSize);
    }
    if (column == 0) {
        line(destination, 0, y, MarkSize, y);
        line(destination, 0, y + height, MarkSize, y + height);
    }
    const double right = destination.drawableWidth();
    // Ticks run inward from the drawable edge: on a drawable width of 8 inches, a right tick spans
    // 7.9 to 8.
    line(destination, right, y, right - MarkSize, y);
    line(destination, right, y + height, right - MarkSize, y + height);
    const double bottom = destination.drawableHeight();
    line(destination, x, bottom, x, bottom - MarkSize);
    line(destination, x + width, bottom, x + width, bottom - MarkSize);
}

} // namespace modBorder
