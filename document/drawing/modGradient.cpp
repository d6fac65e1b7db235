/*
 * Paints a two-colour linear gradient as a run of overlapping strips, stepping the colour in
 * single precision. paintGradient holds the loop. renderGradient borrows a scratch picture box on
 * the key colour, paints into it with its size plus 5, and copies the image out before freeing the
 * box. getGradientPic wraps that in failure reporting. The helpers split a packed colour into
 * components, round them half to even and clamp them to byte values.
 */
#include "document/drawing/modGradient.h"

#include "common/failures.h"
#include "common/modColor.h"
#include "common/modPictureBox.h"
#include "platform/picturebox.h"
#include "platform/rounding.h"

#include <algorithm>
#include <array>

namespace modGradient {

namespace {

using Components = std::array<float, 3>; // red, green, blue

Components split(vlm::Color color)
{
    const int64_t c = color;
    // Integer division peels off blue, then green. For example, 0x123456 = 1193046 gives blue 18,
    // green 52 and red 86.
    const int64_t blue = c / 65536;
    const int64_t green = (c - blue * 65536) / 256;
    const int64_t red = c - blue * 65536 - green * 256;
    return {float(red), float(green), float(blue)};
}

std::array<int32_t, 3> rounded(const Components &c)
{
    return {vlm::roundHalfEven(c[0]), vlm::roundHalfEven(c[1]), vlm::roundHalfEven(c[2])};
}

int paintable(int32_t component)
{
    return std::clamp(component, 0, 255);
}

// Fills width x height pixels from (x, y); nothing for an empty strip.
void fillStrip(vlm::PictureBox &dest, int32_t x, int32_t y, int32_t width, int32_t height, vlm::Color color)
{
    if (width > 0 && height > 0)
        dest.filledBox(x, y, x + width - 1, y + height - 1, color);
}

} // namespace

void paintGradient(vlm::PictureBox &dest, int32_t destWidth, int32_t destHeight, vlm::Color startColor,
                   vlm::Color endColor, int32_t gradientType)
{
    const bool horizontal = gradientType == GradientType::Horizontal;
    if (!horizontal && gradientType != GradientType::Vertical)
        return;
    // Indices run from 0 to lastStep, so a width of 10 gives 6 strips at x 0 to 5. A size below 5
    // paints nothing.
    const int32_t lastStep = (horizontal ? destWidth : destHeight) - 5;
    if (lastStep < 0)
        return;
    // The divisor is the size minus 2, larger than the number of steps, so the last strip stops
    // short of the end colour. The lastStep check already rules out the zero divisor a size of 2
    // would give.
    const double divisor = double(horizontal ? destWidth : destHeight) - 2;
    const std::array<int32_t, 3> key = rounded(split(modColor::transparentKeyColor()));
    const Components substitute = split(modColor::keySubstituteColor());
    const Components start = split(startColor);
    const Components end = split(endColor);
    Components step;
    for (size_t i = 0; i < 3; ++i)
        step[i] = float((double(end[i]) - double(start[i])) / divisor);

    const int32_t stripWidth = horizontal ? 3 : destWidth - 2;
    const int32_t stripHeight = horizontal ? destHeight - 2 : 3;
    Components running = start;
    for (int32_t index = 0; index <= lastStep; ++index) {
        // The test is made on the rounded value, as it would be painted. Once substituted, the
        // following strips step on from the substitute colour.
        if (rounded(running) == key)
            running = substitute;
        const std::array<int32_t, 3> c = rounded(running);
        // Clamping to 0..255 keeps vlm::rgb given byte values, whatever the split produced.
        const vlm::Color color = vlm::rgb(paintable(c[0]), paintable(c[1]), paintable(c[2]));
        fillStrip(dest, horizontal ? index : 0, horizontal ? 0 : index, stripWidth, stripHeight, color);
        for (size_t i = 0; i < 3; ++i)
            running[i] = running[i] + step[i];
    }
}

QImage renderGradient(int32_t width, int32_t height, vlm::Color startColor, vlm::Color endColor,
                      int32_t gradientType)
{
    vlm::PictureBoxLease box =
        modPictureBox::allocateScratchPictureBox(width, height, modPictureBox::UseKeyColor);
    if (!box)
        return {};
    // With the size plus 5, lastStep equals the box's width (or height), so strips reach its last
    // column. Each strip is 3 pixels wide and the height plus 3 tall, past the box's edge.
    paintGradient(*box, box->width() + 5, box->height() + 5, startColor, endColor, gradientType);
    QImage picture = box->image();
    modPictureBox::freeScratchPictureBox(box);
    return picture;
}

QImage getGradientPic(int32_t width, int32_t height, vlm::Color startColor, vlm::Color endColor,
                      int32_t gradientType)
{
    return vlm::reportingFailures(QStringLiteral("getGradientPic"), vlm::ErrorsAndMemory, [&] {
        return renderGradient(width, height, startColor, endColor, gradientType);
    });
}

} // namespace modGradient
