/*
 * Finds, for one direction of a sheet, the run of cells that meet the paper and how far a single
 * cell runs past either edge; both place cell i at origin + i x pitch.
 */
#include "printsetup/sheetcells.h"

#include <algorithm>
#include <cmath>

namespace vlm {

CellSpan cellsOnPaper(int32_t count, double origin, double pitch, double size, double length)
{
    CellSpan span;
    if (!std::isfinite(origin) || !std::isfinite(pitch) || !std::isfinite(size) || !std::isfinite(length)
        || size <= 0 || length <= 0)
        return span;
    const int32_t looked = std::clamp(count, 0, MostCellsAcross);
    for (int32_t i = 0; i < looked; ++i) {
        const double begin = origin + i * pitch;
        // The paper is half-open: a cell beginning at length or ending at 0 is off it. Example:
        // origin -0.5, pitch 2, size 1.5, length 4 puts cells 0 to 2 on the paper, giving span {0,
        // 3}.
        if (begin >= length || begin + size <= 0)
            continue;
        if (span.count == 0)
            span.first = i;
        span.count = i - span.first + 1;
    }
    return span;
}

CellOverhang cellOverhang(int32_t i, double origin, double pitch, double size, double length)
{
    // A thousandth of an inch is no overhang: a cell that ends at the edge
    // ends there.
    constexpr double Least = 0.001;
    const double begin = origin + i * pitch;
    CellOverhang overhang;
    if (-begin > Least)
        overhang.before = -begin;
    if (begin + size - length > Least)
        overhang.after = begin + size - length;
    return overhang;
}

} // namespace vlm
