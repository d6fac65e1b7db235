#pragma once
// The maker's addresses on the web, kept in one place: its home page, the
// program's download page, the download of the add-ons package (the clip
// art and the help among them) and the support mailbox. The Help menu's
// web entries open them; the messages that send the user to the add-ons
// name that address.

#include <QString>

namespace vlm {

inline QString homePageAddress()
{
    return QStringLiteral("https://www.corvane.example/");
}

inline QString downloadPageAddress()
{
    return QStringLiteral("https://www.corvane.example/vellumo/download/");
}

inline QString addOnsAddress()
{
    return QStringLiteral("https://www.corvane.example/addons/");
}

inline QString supportMailAddress()
{
    return QStringLiteral("support@corvane.example");
}

} // namespace vlm
