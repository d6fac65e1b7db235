/*
 * Picks colours for the program's own drawing from the application's palette, read afresh on every
 * call: its own colour on a light palette, the role's colour on a dark one, and for glyphs a
 * recolouring that keeps their shape.
 */
#include "common/palettecolors.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

namespace vlm {

bool isDarkPalette(const QPalette &palette)
{
    // Equal lightness counts as a light palette.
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

QPixmap paletteGlyph(const QPixmap &glyph, QPalette::ColorRole role)
{
    const QPalette palette = QApplication::palette();
    if (!isDarkPalette(palette) || glyph.isNull())
        return glyph;
    QImage image = glyph.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // SourceIn keeps each pixel's alpha and takes the fill colour, so the glyph's outline and soft
    // edges survive in the role's colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), palette.color(role));
    painter.end();
    QPixmap inked = QPixmap::fromImage(image);
    inked.setDevicePixelRatio(glyph.devicePixelRatio());
    return inked;
}

} // namespace vlm
