#pragma once
// Whether the system has fonts to draw texts with. Without any, fontconfig
// still offers the families "Serif", "Sans Serif" and "Monospace", whose
// fonts draw nothing: every text then shows and prints as empty boxes.

#include <QString>

namespace vlm {

// False when no installed font draws letters (services::fontsDrawLetters
// answers instead when installed).
bool fontsDrawLetters();

// What the user is told then.
QString noFontsNotice();

} // namespace vlm
