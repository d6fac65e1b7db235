#pragma once
// The program's addresses on the web, kept in one place: the download page
// of the add-ons (the clip art among them), named by the clip-art tool's
// message, and the program's home page, for the Help menu's links.

#include <QString>

namespace vlm {

inline QString addOnsAddress()
{
    return QStringLiteral("https://www.vellumo.example/add-ons");
}

inline QString homePageAddress()
{
    return QStringLiteral("https://www.vellumo.example");
}

} // namespace vlm
