#pragma once
// The two-colour linear gradient, shared by the gradient object, the
// gradient dialog's preview and the main window's logo strip.
//
// Painting, with the picture box's size plus 5 as W' x H' (plus 2 for
// thumbnails): a strip 3 pixels wide and H' - 2 tall (type 0, horizontal)
// or W' - 2 wide and 3 tall (type 1, vertical) steps one pixel right (down)
// from 0 while its index is at most W' - 5 (H' - 5), filled each step with
// the running colour, which starts at the start colour and grows per step
// by (end - start) / (W' - 2) (H' - 2) in each component, kept in single
// precision. So column x of a picture W pixels wide ends in
// start + x * (end - start) / (W + 3), just short of the end colour. When
// the running colour, rounded half to even, meets the transparent key
// colour, it becomes the key's substitute and goes on from there. Any other
// type paints nothing. Colours split as blue = c div 65536, green =
// (c - blue * 65536) div 256, red the rest; a component above 255 paints as
// 255.

#include "platform/color.h"

#include <QImage>

#include <cstdint>

namespace vlm {
class PictureBox;
}

namespace GradientType {
constexpr int32_t Horizontal = 0; // from left to right
constexpr int32_t Vertical = 1;   // from top to bottom
} // namespace GradientType

namespace modGradient {

// Paints the gradient onto the picture box with W' = destWidth and
// H' = destHeight. Failures pass to the caller.
void paintGradient(vlm::PictureBox &dest, int32_t destWidth, int32_t destHeight, vlm::Color startColor,
                   vlm::Color endColor, int32_t gradientType);

// A picture of the size on the key colour with the gradient painted as
// above (W' = width + 5, H' = height + 5); a null image when no scratch
// picture box is free. Failures pass to the caller; the scratch box goes
// back in every case.
QImage renderGradient(int32_t width, int32_t height, vlm::Color startColor, vlm::Color endColor,
                      int32_t gradientType);

// renderGradient, with a failure reported as "getGradientPic" and a null
// image.
QImage getGradientPic(int32_t width, int32_t height, vlm::Color startColor, vlm::Color endColor,
                      int32_t gradientType);

} // namespace modGradient
