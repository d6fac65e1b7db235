#pragma once
// Opening a web or mail address ("https://…", "mailto:…") in the user's
// own programs, as the program's links and web entries do.

#include <QString>

namespace vlm {

// Hands the address to the installed opener (services::webAddressOpener),
// else to the desktop's opener, xdg-open. When neither can open it (no
// xdg-open, or one that finds no browser or mail program and fails), an
// information box says so, naming the address; the desktop's failure is
// told once xdg-open has ended, so that a browser it starts does not keep
// the program waiting. False when the address could not be handed on.
bool openWebAddress(const QString &address);

// The box's text for an address that could not be opened.
QString notOpenedMessage(const QString &address);

} // namespace vlm
