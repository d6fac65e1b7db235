/*
 * Builds the keyed style toolbars of the property dialogs and presses their buttons by key. Every
 * toolbar comes from keyedToolbar, which paints each button's icon into a white PictureBox through
 * that button's draw function and adds it as a checkable action, named by its key, to one
 * exclusive QActionGroup. The drawing helpers (penLine, transparentMark, fillBox, gradientBox and
 * the grid lambda) supply those draw functions. Afterwards buttons are found and pressed only by
 * objectName, through toolbarButton and pressToolbarButton. coupleWidthAndStyle links a width list
 * to a line-style bar so that a user's choice does not leave a width other than "1" standing with
 * a non-solid style.
 */
#include "editor/styletoolbars.h"

#include "common/modUtilities.h"
#include "platform/color.h"
#include "platform/picturebox.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QIcon>
#include <QPainter>
#include <QToolBar>

#include <functional>

namespace vlm {
namespace {

// The height of every button picture, and the width of all but the line-style ones; the drawing
// helpers place their marks inside this square.
constexpr int IconSize = 24;
// Line-style pictures are wide enough to show a whole dash and its gap.
constexpr int LineIconWidth = 44;

// One button to build: key becomes the action's objectName, which every lookup in this file
// compares against; draw paints the icon into a box that is already sized and filled white.
struct Button {
    QString key;
    QString toolTip;
    std::function<void(PictureBox &)> draw;
};

// Each button is a stop of the Tab key (Space presses it), named by its
// tooltip and, when given, the word of what it styles ("Solid Fill" beside
// "Solid Border" in one dialog).
QToolBar *keyedToolbar(QWidget *parent, const QString &name, const std::vector<Button> &buttons,
                       int iconWidth = IconSize, const QString &styled = {})
{
    // The parent widget owns the toolbar. Because it is neither floatable nor movable, it stays
    // where the dialog's layout puts it.
    auto *toolbar = new QToolBar(parent);
    toolbar->setObjectName(name);
    toolbar->setIconSize(QSize(iconWidth, IconSize));
    toolbar->setFloatable(false);
    toolbar->setMovable(false);
    // The user presses one button at a time and cannot release the pressed
    // one; code may release them all.
    auto *group = new QActionGroup(toolbar);
    for (const Button &b : buttons) {
        // Each button gets a fresh picture: it is sized to the icon, filled white and drawn on,
        // and its image becomes the action's icon.
        PictureBox icon;
        icon.resize(iconWidth, IconSize);
        icon.setBackColor(White);
        b.draw(icon);
        QAction *action = toolbar->addAction(QIcon(QPixmap::fromImage(icon.image())), b.toolTip);
        action->setObjectName(b.key);
        action->setToolTip(b.toolTip);
        action->setCheckable(true);
        group->addAction(action);
        // widgetForAction answers the tool button that shows the action. Only that widget gets the
        // accessible name and the Tab focus. With tooltip "Solid" and styled "Border", the name is
        // "Solid Border".
        if (QWidget *widget = toolbar->widgetForAction(action)) {
            widget->setAccessibleName(styled.isEmpty() ? b.toolTip : b.toolTip + QLatin1Char(' ') + styled);
            widget->setFocusPolicy(Qt::TabFocus);
        }
    }
    return toolbar;
}

// Style 0 is drawn 2 dots wide and every other style 1 dot wide. In a 44-dot picture the line runs
// from x 2 to x 42 along row 12.
std::function<void(PictureBox &)> penLine(int style)
{
    return [style](PictureBox &box) {
        box.setForeColor(Black);
        box.setDrawStyle(style);
        box.setDrawWidth(style == 0 ? 2 : 1);
        box.line(2, IconSize / 2, box.width() - 2, IconSize / 2);
    };
}

// A dotted frame struck through in red, centred in the picture.
void transparentMark(PictureBox &box)
{
    // left centres a 24-dot square in a wider picture: it is 0 for a fill button and (44 − 24) / 2
    // = 10 for a line-style one. The frame uses draw style 2. The style is then reset to 0 so that
    // the red stroke, from bottom-left to top-right, is solid.
    const int left = (box.width() - IconSize) / 2;
    box.setForeColor(rgb(160, 160, 160));
    box.setDrawStyle(2);
    box.box(left + 3, 3, left + IconSize - 4, IconSize - 4);
    box.setDrawStyle(0);
    box.setForeColor(rgb(200, 0, 0));
    box.line(left + 3, IconSize - 4, left + IconSize - 4, 3);
}

std::function<void(PictureBox &)> fillBox(int style)
{
    // Code 1 is "Transparent" in FillStyleKeys, so its button gets the struck-through frame
    // instead of a box filled with style 1.
    if (style == 1)
        return transparentMark;
    // Every other code gets a black square from 3 to 20, filled with that code's fill style.
    return [style](PictureBox &box) {
        box.setForeColor(Black);
        box.setFillColor(Black);
        box.setFillStyle(style);
        box.box(3, 3, IconSize - 4, IconSize - 4);
    };
}

std::function<void(PictureBox &)> gradientBox(bool vertical)
{
    // The gradient is painted with QPainter on a copy of the box's image, which paintPicture then
    // copies back. It runs from black at (3,3) to white at the right edge, or at the bottom edge
    // when vertical. fillRect covers 18×18 dots from (3,3). drawRect of size 17 outlines the same
    // 18 dots, because a one-pen outline spans width + 1.
    return [vertical](PictureBox &box) {
        QImage image = box.image();
        QPainter painter(&image);
        QLinearGradient gradient(3, 3, vertical ? 3 : IconSize - 4, vertical ? IconSize - 4 : 3);
        gradient.setColorAt(0, Qt::black);
        gradient.setColorAt(1, Qt::white);
        painter.fillRect(QRect(3, 3, IconSize - 6, IconSize - 6), gradient);
        painter.setPen(Qt::black);
        painter.drawRect(QRect(3, 3, IconSize - 7, IconSize - 7));
        // The painter is ended before the image is handed on, so all its drawing is in the image.
        painter.end();
        box.paintPicture(image, 0, 0);
    };
}

} // namespace

// The index is the fill-style code: FillStyleKeys[2] is "Horizontal". fillStyleToolbar builds its
// buttons in this order, so a code turns into the key to press.
const QStringList FillStyleKeys = {QStringLiteral("Solid"),          QStringLiteral("Transparent"),
                                   QStringLiteral("Horizontal"),     QStringLiteral("Vertical"),
                                   QStringLiteral("UpwardDiagonal"), QStringLiteral("DownwardDiagonal"),
                                   QStringLiteral("Cross"),          QStringLiteral("DiagonalCross")};

QToolBar *lineStyleToolbar(QWidget *parent, const QString &name, const QString &styled)
{
    // The button order is not the code order: Transparent stands first here but is code 5 for
    // pressLineStyle, so callers go by key, not position. penLine gets the draw style, so Dash
    // draws with style 1.
    return keyedToolbar(parent, name,
                        {{QStringLiteral("Transparent"), QStringLiteral("Transparent"), transparentMark},
                         {QStringLiteral("Solid"), QStringLiteral("Solid"), penLine(0)},
                         {QStringLiteral("Dash"), QStringLiteral("Dash"), penLine(1)},
                         {QStringLiteral("Dot"), QStringLiteral("Dot"), penLine(2)},
                         {QStringLiteral("DashDot"), QStringLiteral("Dash-Dot"), penLine(3)},
                         {QStringLiteral("DashDotDot"), QStringLiteral("Dash-Dot-Dot"), penLine(4)}},
                        LineIconWidth, styled);
}

void pressLineStyle(QToolBar *toolbar, int32_t style)
{
    // Maps a code to its key: 0 Solid, 1 Dash, 2 Dot, 3 DashDot, 4 DashDotDot, 5 Transparent. A
    // code outside 0–5 gives an empty key, and pressToolbarButton with an empty key releases every
    // button.
    static const QStringList byCode = {QStringLiteral("Solid"),      QStringLiteral("Dash"),
                                       QStringLiteral("Dot"),        QStringLiteral("DashDot"),
                                       QStringLiteral("DashDotDot"), QStringLiteral("Transparent")};
    pressToolbarButton(toolbar, style >= 0 && style < byCode.size() ? byCode[style] : QString());
}

void fillWidthList(QComboBox *widths)
{
    widths->clear();
    // Each item's data is its width less one: "1" carries 0 and "10" carries 9. With index −1, no
    // width shows until the caller selects one.
    for (int width = 1; width <= 10; ++width)
        widths->addItem(QString::number(width), width - 1);
    widths->setCurrentIndex(-1);
}

void coupleWidthAndStyle(QComboBox *widths, QToolBar *styles, const bool *loading)
{
    const QString solid = QStringLiteral("Solid");
    const QString one = QStringLiteral("1");
    // Runs for every index change, whether the user or code made it; a set loading flag skips it
    // while stored values are filled in. Choosing "3" presses Solid. That press goes through
    // setChecked, which emits no actionTriggered, so the other connection does not run in return.
    QObject::connect(widths, &QComboBox::currentIndexChanged, styles, [=] {
        if (!(loading && *loading) && widths->currentIndex() >= 0 && widths->currentText() != one)
            pressToolbarButton(styles, solid);
    });
    // actionTriggered comes from a press of the button, not from setChecked. Selecting "1" here
    // fires currentIndexChanged, but the first handler ignores the text "1", so the two
    // connections do not call each other in a loop.
    QObject::connect(styles, &QToolBar::actionTriggered, widths, [=](QAction *style) {
        if (style->objectName() != solid && widths->currentText() != one)
            modUtilities::selectComboItemByText(widths, one);
    });
}

QToolBar *fillStyleToolbar(QWidget *parent, const QString &name)
{
    static const QStringList toolTips = {
        QStringLiteral("Solid"),    QStringLiteral("Transparent"),     QStringLiteral("Horizontal"),
        QStringLiteral("Vertical"), QStringLiteral("Upward Diagonal"), QStringLiteral("Downward Diagonal"),
        QStringLiteral("Cross"),    QStringLiteral("Diagonal Cross")};
    std::vector<Button> buttons;
    // Walks FillStyleKeys so that button i carries code i; toolTips must keep the same length and
    // order.
    for (int style = 0; style < FillStyleKeys.size(); ++style)
        buttons.push_back({FillStyleKeys[style], toolTips[style], fillBox(style)});
    // The styled word "Fill" gives accessible names such as "Upward Diagonal Fill".
    return keyedToolbar(parent, name, buttons, IconSize, QStringLiteral("Fill"));
}

QToolBar *gradientStyleToolbar(QWidget *parent, const QString &name)
{
    // No styled word is given, so each button's accessible name is its tooltip alone.
    return keyedToolbar(
        parent, name,
        {{QStringLiteral("GRADIENT HORIZONTAL"), QStringLiteral("Horizontal"), gradientBox(false)},
         {QStringLiteral("GRADIENT VERTICAL"), QStringLiteral("Vertical"), gradientBox(true)}});
}

QToolBar *gridStyleToolbar(QWidget *parent, const QString &name)
{
    // grid(lines) returns a draw function. With lines it draws full rows and columns at 3, 8, 13,
    // 18 and 23; without, it sets a dot at each crossing of those positions, 25 dots in all.
    const auto grid = [](bool lines) {
        return [lines](PictureBox &box) {
            box.setForeColor(Black);
            for (int at = 3; at < IconSize; at += 5) {
                if (lines) {
                    box.line(at, 0, at, IconSize - 1);
                    box.line(0, at, IconSize - 1, at);
                } else {
                    for (int other = 3; other < IconSize; other += 5)
                        box.setPixel(at, other, Black);
                }
            }
        };
    };
    return keyedToolbar(parent, name,
                        {{QStringLiteral("DOTTED_GRID"), QStringLiteral("Dotted Grids"), grid(false)},
                         {QStringLiteral("LINE_GRID"), QStringLiteral("Line Grids"), grid(true)}});
}

QAction *toolbarButton(const QToolBar *toolbar, const QString &key)
{
    // Answers the first action whose objectName equals the key.
    for (QAction *action : toolbar->actions())
        if (action->objectName() == key)
            return action;
    return nullptr;
}

void pressToolbarButton(QToolBar *toolbar, const QString &key)
{
    // Sets every action rather than only the match, so the other buttons are released. "Dash"
    // checks Dash and unchecks the rest; an unknown or empty key unchecks all.
    for (QAction *action : toolbar->actions())
        action->setChecked(!key.isEmpty() && action->objectName() == key);
}

} // namespace vlm
