#pragma once
// Colours as files and the ini store them: 24-bit values in the Windows
// layout, red in the low byte (RGB(1, 2, 3) = 0x030201). They become QRgb
// only inside platform/.

#include <QColor>
#include <QRgb>

#include <cstdint>

namespace vlm {

using Color = uint32_t;

constexpr Color rgb(int r, int g, int b)
{
    return Color(r & 0xFF) | (Color(g & 0xFF) << 8) | (Color(b & 0xFF) << 16);
}
constexpr int redOf(Color c)
{
    return int(c & 0xFF);
}
constexpr int greenOf(Color c)
{
    return int((c >> 8) & 0xFF);
}
constexpr int blueOf(Color c)
{
    return int((c >> 16) & 0xFF);
}

// Opaque QRgb of a colour (the bits above 24 are ignored).
constexpr QRgb toQRgb(Color c)
{
    return 0xFF000000u | (QRgb(redOf(c)) << 16) | (QRgb(greenOf(c)) << 8) | QRgb(blueOf(c));
}
constexpr Color fromQRgb(QRgb q)
{
    return rgb(int((q >> 16) & 0xFF), int((q >> 8) & 0xFF), int(q & 0xFF));
}
inline QColor toQColor(Color c)
{
    return QColor::fromRgb(toQRgb(c));
}

constexpr Color Black = rgb(0, 0, 0);
constexpr Color White = rgb(255, 255, 255);

} // namespace vlm
