/*
 * Wraps the current application style in a proxy that changes two things. On a dark palette, the
 * icons of title-bar buttons are recoloured to the palette's button text. A tool button with
 * keyboard focus gets a second focus frame drawn after the finished control. installProgramStyle
 * builds the proxy over a fresh instance of the current style's name.
 */
#include "common/programstyle.h"

#include "common/palettecolors.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QStyleFactory>

namespace vlm {
namespace {

class ProgramStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap kind, const QStyleOption *option, const QWidget *widget) const override
    {
        const QIcon icon = QProxyStyle::standardIcon(kind, option, widget);
        // The palette is checked on each request, so icons asked for after a palette change follow
        // it, and every other kind of icon passes through unchanged.
        if (!isTitleBarButton(kind) || !isDarkPalette(QApplication::palette()))
            return icon;
        QList<QSize> sizes = icon.availableSizes();
        // The new icon holds only the pixmaps added to it, so the usual small square sizes are
        // added beside the icon's own sizes to have a recoloured pixmap at each of them.
        for (const int side : {10, 16, 24, 32})
            sizes.append(QSize(side, side));
        QIcon inked;
        for (const QSize &size : sizes)
            inked.addPixmap(paletteGlyph(icon.pixmap(size), QPalette::ButtonText));
        return inked;
    }

    // A tool button's focus mark drawn round the whole button: the style
    // draws it inside, where a picture that fills the button (the style
    // tiles of the property dialogs) covers it.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control != CC_ToolButton || !(option->state & State_HasFocus)
            || !(option->state & State_KeyboardFocusChange))
            return;
        QStyleOptionFocusRect focus;
        // Copies only the shared QStyleOption part (state, palette, rect and so on) of the complex
        // option; the rect is then narrowed by one pixel on each side so the frame stays inside
        // the button.
        focus.QStyleOption::operator=(*option);
        focus.rect = option->rect.adjusted(1, 1, -1, -1);
        focus.backgroundColor = option->palette.button().color();
        proxy()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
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
    // Checking first keeps a repeated call from wrapping one program style in another.
    if (dynamic_cast<ProgramStyle *>(QApplication::style()))
        return;
    // Over the style the desktop or the command line chose.
    QApplication::setStyle(new ProgramStyle(QStyleFactory::create(QApplication::style()->name())));
}

} // namespace vlm
