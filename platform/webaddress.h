#pragma once
// Opening a web or mail address ("https://…", "mailto:…") in the user's
// own programs, as the program's links and web entries do.

#include <QString>

namespace vlm {

// Hands the address to the installed opener (services::webAddressOpener),
// else to the desktop; false when it could not be handed on.
bool openWebAddress(const QString &address);

} // namespace vlm
