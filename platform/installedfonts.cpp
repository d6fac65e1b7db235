#include "platform/installedfonts.h"

#include "platform/services.h"

#include <QFont>
#include <QFontMetrics>

namespace vlm {

bool fontsDrawLetters()
{
    if (const auto &answer = services::fontsDrawLetters.current())
        return answer();
    // The font that every family falls back to is one that is installed.
    return QFontMetrics(QFont()).inFont(QLatin1Char('A'));
}

QString noFontsNotice()
{
    return QStringLiteral("No fonts are installed on this system: texts cannot be drawn, and every text "
                          "shows and prints as empty boxes. Install fonts to see and print them.");
}

} // namespace vlm
