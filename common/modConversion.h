#pragma once
// Lengths between pixels, inches, centimetres and millimetres at a resolution.
// Scale-mode codes: 0 pixels, 1 inches, 2 centimetres, 3 millimetres; any
// other code converts to 0. Nothing is rounded here. A zero resolution where
// it divides throws vlm::Error 11 (division by zero).

#include <QString>

namespace modConversion {

constexpr int Pixels = 0;
constexpr int Inches = 1;
constexpr int Centimetres = 2;
constexpr int Millimetres = 3;

// The resolutions a document takes, as its dialogs accept them: three
// digits, and at least 72.
constexpr int LeastDpi = 72;
constexpr int MostDpi = 999;
constexpr int heldDpi(int dpi)
{
    return dpi < LeastDpi ? LeastDpi : (dpi > MostDpi ? MostDpi : dpi);
}

double convertUnitToPixels(int scaleMode, double value, int dpi);
double convertPixelsToUnit(int scaleMode, double value, int dpi);
double convertUnitToInches(int scaleMode, double value, int dpi);
double convertInchesToUnit(int scaleMode, double value, int dpi);

// "in", "cm", "mm", and "px" for any other code.
QString getUnitAbbreviation(int scaleMode);

} // namespace modConversion
