/*
 * Rotates a rectangle's four corners with rotatePoint and measures the spread of the rounded
 * results.
 */
#include "document/geometry/modObjectCalculations.h"

#include "platform/rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace modObjectCalculations {

std::pair<int32_t, int32_t> rotatePoint(double angle, float x, float y)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {vlm::roundHalfEven(double(x) * c - double(y) * s),
            vlm::roundHalfEven(double(x) * s + double(y) * c)};
}

double getRotatedExtent(const Rect &rect, int16_t angle, bool wantWidth)
{
    // The degrees are negated before conversion, so a positive angle turns against rotatePoint's
    // own sense.
    const double theta = -double(angle) * 3.14159265359 / 180;
    const std::pair<int32_t, int32_t> corners[4] = {
        rotatePoint(theta, float(rect.left), float(rect.top)),
        rotatePoint(theta, float(rect.right), float(rect.top)),
        rotatePoint(theta, float(rect.right), float(rect.bottom)),
        rotatePoint(theta, float(rect.left), float(rect.bottom)),
    };
    // Starting at the opposite 32-bit extremes lets the first corner set both; 64 bits keep the
    // difference from overflowing.
    int64_t minX = std::numeric_limits<int32_t>::max(), minY = minX;
    int64_t maxX = std::numeric_limits<int32_t>::min(), maxY = maxX;
    for (const auto &[x, y] : corners) {
        minX = std::min<int64_t>(minX, x);
        maxX = std::max<int64_t>(maxX, x);
        minY = std::min<int64_t>(minY, y);
        maxY = std::max<int64_t>(maxY, y);
    }
    // A 10 by 10 rectangle at angle 0 has corners 0..10, so an extent of 10 + 2 = 12.
    return double(wantWidth ? maxX - minX + 2 : maxY - minY + 2);
}

} // namespace modObjectCalculations
