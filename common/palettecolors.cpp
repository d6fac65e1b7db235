#include "common/palettecolors.h"

#include <QApplication>

namespace vlm {

bool isDarkPalette(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

QColor paletteColor(const QColor &own, QPalette::ColorRole role)
{
    const QPalette palette = QApplication::palette();
    return isDarkPalette(palette) ? palette.color(role) : own;
}

Color paletteColor(Color own, QPalette::ColorRole role)
{
    return fromQRgb(paletteColor(toQColor(own), role).rgb());
}

} // namespace vlm
