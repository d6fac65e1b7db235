/*
 * Converts lengths between the four scale modes, with inches as the pivot: pixels relate to inches
 * through dpi, and centimetres and millimetres relate to inches through 2.54 and 25.4.
 */
#include "common/modConversion.h"

#include "platform/error.h"

namespace modConversion {
namespace {

// Every division by the resolution goes through here, so a zero dpi throws DivisionByZero rather
// than yielding an infinite or NaN double.
double perDpi(double value, int dpi)
{
    if (dpi == 0)
        throw vlm::Error(vlm::ErrorNumber::DivisionByZero);
    return value / dpi;
}

} // namespace

double convertUnitToPixels(int scaleMode, double value, int dpi)
{
    switch (scaleMode) {
    case Pixels: return value;
    // Multiplying never divides, so a zero dpi gives 0 here without throwing.
    case Inches: return value * dpi;
    // For example, 5 cm at 300 dpi is 5 / 2.54 ≈ 1.9685 in, times 300 ≈ 590.55 pixels, left
    // unrounded.
    case Centimetres: return (value / 2.54) * dpi;
    case Millimetres: return (value / 25.4) * dpi;
    default: return 0;
    }
}

double convertPixelsToUnit(int scaleMode, double value, int dpi)
{
    switch (scaleMode) {
    case Pixels: return value;
    case Inches: return perDpi(value, dpi);
    // This is the reverse of the example above: 590.55 px / 300 ≈ 1.9685 in, times 2.54 ≈ 5 cm.
    case Centimetres: return perDpi(value, dpi) * 2.54;
    case Millimetres: return perDpi(value, dpi) * 25.4;
    default: return 0;
    }
}

double convertUnitToInches(int scaleMode, double value, int dpi)
{
    switch (scaleMode) {
    case Pixels: return perDpi(value, dpi);
    case Inches: return value;
    // Only the pixel case needs the resolution; the metric cases use fixed factors.
    case Centimetres: return value / 2.54;
    case Millimetres: return value / 25.4;
    default: return 0;
    }
}

double convertInchesToUnit(int scaleMode, double value, int dpi)
{
    switch (scaleMode) {
    case Pixels: return value * dpi;
    case Inches: return value;
    case Centimetres: return value * 2.54;
    case Millimetres: return value * 25.4;
    default: return 0;
    }
}

QString getUnitAbbreviation(int scaleMode)
{
    switch (scaleMode) {
    case Inches: return QStringLiteral("in");
    case Centimetres: return QStringLiteral("cm");
    case Millimetres: return QStringLiteral("mm");
    default: return QStringLiteral("px");
    }
}

} // namespace modConversion
