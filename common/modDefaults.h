#pragma once
// A few of the application preferences as the drawing code takes them.

#include <QString>

namespace modDefaults {

// The preferences' font name; the first font family of the system when the
// preferences name none.
QString getDefaultFontName();
// The font size as text ("8" unless changed).
QString getDefaultFontSize();
// The font colour as decimal text.
QString getDefaultFontColor();
int getDefaultLineWidth();
int getDefaultLineStyle();
int getDefaultFillStyle();
int getDefaultBarcodeType();

} // namespace modDefaults
