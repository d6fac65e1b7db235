#include "common/programstyle.h"

#include "common/palettecolors.h"

#include <QApplication>
#include <QIcon>
#include <QProxyStyle>
#include <QStyleFactory>

namespace vlm {
namespace {

class ProgramStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap kind, const QStyleOption *option, const QWidget *widget) const override
    {
        const QIcon icon = QProxyStyle::standardIcon(kind, option, widget);
        if (!isTitleBarButton(kind) || !isDarkPalette(QApplication::palette()))
            return icon;
        QList<QSize> sizes = icon.availableSizes();
        for (const int side : {10, 16, 24, 32})
            sizes.append(QSize(side, side));
        QIcon inked;
        for (const QSize &size : sizes)
            inked.addPixmap(paletteGlyph(icon.pixmap(size), QPalette::ButtonText));
        return inked;
    }

private:
    static bool isTitleBarButton(StandardPixmap kind)
    {
        switch (kind) {
        case SP_TitleBarMinButton:
        case SP_TitleBarMaxButton:
        case SP_TitleBarNormalButton:
        case SP_TitleBarCloseButton:
        case SP_TitleBarShadeButton:
        case SP_TitleBarUnshadeButton:
        case SP_TitleBarContextHelpButton: return true;
        default: return false;
        }
    }
};

} // namespace

void installProgramStyle()
{
    if (dynamic_cast<ProgramStyle *>(QApplication::style()))
        return;
    // Over the style the desktop or the command line chose.
    QApplication::setStyle(new ProgramStyle(QStyleFactory::create(QApplication::style()->name())));
}

} // namespace vlm
