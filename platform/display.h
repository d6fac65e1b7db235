#pragma once
// The screen's colour depth as a service, and its resolution. The key
// colour and its substitute follow from the depth. It defaults to 24 bits;
// tests set 16 and 8.

#include "platform/color.h"

namespace vlm {

class Display {
public:
    // Bits per pixel of the screen (24 unless set).
    static int bitsPerPixel();
    static void setBitsPerPixel(int bits);

    // The colour that the screen would show for a colour: itself above
    // 16 bits, 5-6-5 quantised at 16 bits, the nearest of the twenty static
    // palette colours at 8 bits or fewer.
    static Color nearestColor(Color c);

    // Pixels an inch of the screen's logical resolution (96 on the
    // headless screen of the tests, and without a screen).
    static int pixelsPerInch();
};

} // namespace vlm
