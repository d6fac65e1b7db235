/*
 * Keeps the screen colour depth in one process-wide variable, 24 until setBitsPerPixel changes it,
 * and maps colours to what a screen of that depth would show. pixelsPerInch reads the primary
 * screen's logical resolution.
 */
#include "platform/display.h"

#include "platform/rounding.h"

#include <QGuiApplication>
#include <QScreen>

#include <array>
#include <limits>

namespace vlm {
namespace {

int bits = 24;

// The twenty colours that an 8-bit screen always has.
constexpr std::array<Color, 20> kStaticPalette = {
    rgb(0, 0, 0),       rgb(128, 0, 0),     rgb(0, 128, 0),     rgb(128, 128, 0),   rgb(0, 0, 128),
    rgb(128, 0, 128),   rgb(0, 128, 128),   rgb(192, 192, 192), rgb(192, 220, 192), rgb(166, 202, 240),
    rgb(255, 251, 240), rgb(160, 160, 164), rgb(128, 128, 128), rgb(255, 0, 0),     rgb(0, 255, 0),
    rgb(255, 255, 0),   rgb(0, 0, 255),     rgb(255, 0, 255),   rgb(0, 255, 255),   rgb(255, 255, 255),
};

} // namespace

int Display::bitsPerPixel()
{
    return bits;
}

void Display::setBitsPerPixel(int b)
{
    bits = b;
}

Color Display::nearestColor(Color c)
{
    // Only the low 24 bits carry colour; anything above them is dropped first.
    c &= 0xFFFFFF;
    if (bits > 16)
        return c;
    if (bits == 16)
        return rgb(redOf(c) & 0xF8, greenOf(c) & 0xFC, blueOf(c) & 0xF8);
    // Below 16 bits the palette colour at the least squared RGB distance wins; on a tie the
    // earlier entry stays, since only a strictly smaller distance replaces it.
    Color best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (Color p : kStaticPalette) {
        const int dr = redOf(p) - redOf(c), dg = greenOf(p) - greenOf(c), db = blueOf(p) - blueOf(c);
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}

int Display::pixelsPerInch()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The logical DPI is rounded to a whole number; without a primary screen 96 is used.
    return screen ? roundHalfEven(screen->logicalDotsPerInch()) : 96;
}

} // namespace vlm
