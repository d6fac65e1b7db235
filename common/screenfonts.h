#pragma once
// The main window's list of screen fonts, for the font lists of the
// dialogs: the main window installs a provider while it is loaded. Without
// one the list is empty.

#include <QStringList>

#include <functional>

namespace vlm {

void setScreenFontProvider(std::function<QStringList()> provider);
// The provider's list, in its order.
QStringList screenFonts();

} // namespace vlm
