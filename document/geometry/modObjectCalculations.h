#pragma once
// Rotation of points and the bounding size of a rotated rectangle.

#include <cstdint>
#include <utility>

namespace modObjectCalculations {

// A rectangle as the platform gives it: left, top, right, bottom.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// (x cos a - y sin a, x sin a + y cos a), each rounded half to even.
std::pair<int32_t, int32_t> rotatePoint(double angle, float x, float y);

// The width (wantWidth) or height of the axis-aligned box that holds the
// rectangle rotated about the origin by the angle in degrees (turned the
// other way round, as text turns on the page), plus 2.
double getRotatedExtent(const Rect &rect, int16_t angle, bool wantWidth);

} // namespace modObjectCalculations
