#pragma once
// The main window's list of screen fonts, for the font lists of the
// dialogs: the main window installs a provider (services::screenFontProvider)
// while it exists. Without one the list is empty.

#include <QStringList>

namespace vlm {

// The provider's list, in its order.
QStringList screenFonts();

} // namespace vlm
