#pragma once
// The cells of a sheet that lie on its paper. A sheet holds rows x columns
// cells, row by row from the top left; cell i of a row or column begins at
// origin + i x pitch (inches from the paper's edge, pitch = cell size plus
// the gap) and is size long. A cell that lies wholly off the paper is never
// composed, so that the work and memory of a sheet follow the cells on its
// paper, not the rows and columns a layout or a label stock asks for. A
// cell partly on the paper is composed and printed cut; the user is told
// (clsPageSettings::cellsBeyondThePaperNotice), and so is a barcode that the
// paper cuts. Because cells follow each other at one pitch, those on the
// paper are one block of rows and columns.

#include <cstdint>

namespace vlm {

// The most rows and the most columns a sheet holds: what the page-settings
// dialog's three digits take.
constexpr int32_t MostCellsAcross = 999;

// A run of rows or of columns: the first and how many.
struct CellSpan {
    int32_t first = 0;
    int32_t count = 0;

    bool operator==(const CellSpan &) const = default;
};

// The cells of one direction (count of them, at most MostCellsAcross are
// looked at) that meet the paper's length [0, length): none when a value is
// not finite or the size or length is not above 0.
CellSpan cellsOnPaper(int32_t count, double origin, double pitch, double size, double length);

// How far cell i of a direction (at origin + i x pitch, size long) runs past
// the start and past the end of the paper's length, in inches; 0 where it
// does not.
struct CellOverhang {
    double before = 0;
    double after = 0;

    bool any() const { return before > 0 || after > 0; }
};
CellOverhang cellOverhang(int32_t i, double origin, double pitch, double size, double length);

// The block of a sheet's cells that lies on the paper, wholly or in part.
struct SheetCells {
    int32_t columns = 1; // of the sheet, on the paper or not
    CellSpan rows;
    CellSpan columnsOnPaper;

    int64_t count() const { return int64_t(rows.count) * columnsOnPaper.count; }
    bool operator==(const SheetCells &) const = default;
};

} // namespace vlm
