#pragma once
// Crop marks: where a sheet of printed cards is to be cut. The engine draws
// them right after each card, on the same surface, around the card's cell
// (inches on the surface: on the printer already moved by the printer's
// grips). Marks take the surface's fore colour; only the line style is set
// here.
//
//   style 1  the cell's four edges, dotted
//   style 2  a cross at each corner of the cell, arms MarkSize long each way
//   style 3  ticks MarkSize long on the edges of the drawable area facing
//            the cell's edges: at the top for the first row, at the left for
//            the first column, and at the right and the bottom for every
//            cell
//
// Marks of neighbouring cells may fall on each other; drawing a mark again
// changes nothing.

#include <cstdint>

namespace vlm {
class PrintSurface;
}

namespace modBorder {

// The arm of a cross, the length of a tick (inches).
constexpr double MarkSize = 0.1;

// Styles 1 and 2 for the cell (x, y, width, height); other styles draw
// nothing.
void drawCellMarks(vlm::PrintSurface &destination, int32_t style, double width, double height, double x,
                   double y);

// Style 3 for the cell in that column and row (0-based). The bottom ticks
// end at the drawable height, as the right-edge ticks end at the drawable
// width, so that on the printer they lie on the printable area's edge.
void drawPageMarks(vlm::PrintSurface &destination, double width, double height, double x, double y,
                   int32_t column, int32_t row);

} // namespace modBorder
