#pragma once
// The colours of the program's own drawn controls (the help links, the
// rulers, the glyphs of buttons) on the desktop's palette: their own
// light-background colours on a light palette, and on a dark one (its
// window darker than its text) the palette's colour of the same role, so
// that they stay readable.

#include "platform/color.h"

#include <QPalette>
#include <QPixmap>

namespace vlm {

// Whether the palette's window colour is darker than its text.
bool isDarkPalette(const QPalette &palette);

// The colour on the application's palette: own on a light one, the
// palette's colour of the role on a dark one.
QColor paletteColor(const QColor &own, QPalette::ColorRole role);
Color paletteColor(Color own, QPalette::ColorRole role);

// A glyph drawn in one colour on a clear ground (a pointer's picture, the
// style's title-bar buttons): as it is on a light palette, in the colour of
// the role on a dark one.
QPixmap paletteGlyph(const QPixmap &glyph, QPalette::ColorRole role);

} // namespace vlm
