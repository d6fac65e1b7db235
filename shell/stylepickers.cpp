/*
 * Each picker kind is described by one Spec in a static table that is indexed by PickerKind, so
 * the enum order and the table order must match. The constructor turns a spec into a grid of
 * checkable actions. setObject keeps the preferences and checks the button whose index spec.shown
 * returns. A click calls pick, which writes the value through spec.pick and then refreshes every
 * style button named in spec.shows via showStyleImage, which finds the matching getter in
 * Defaults. Until setObject has been called, a click only closes the picker.
 */
#include "shell/stylepickers.h"

#include "common/clsPreferences.h"
#include "common/modUtilities.h"
#include "editor/modToolboxImageControl.h"
#include "editor/palettepictures.h"

#include <QAction>
#include <QActionGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <vector>

namespace vlm {
namespace {

struct Button {
    // The key names both the action and its tool button; tip serves as the action text, the
    // tooltip and the accessible name.
    QString key;
    QString tip;
    QString picture; // the palette picture's key
};

// The drawing defaults, each by the key of its style button.
struct StyleDefault {
    const char *button;
    // A const getter of clsPreferences whose result is the value shown on that style button.
    int (clsPreferences::*value)() const;
};

// The order of this table is the order in which showStyleImages updates the buttons.
const StyleDefault Defaults[] = {
    {"SHAPE TYPE", &clsPreferences::getShapeStyle},    {"LINE STYLE", &clsPreferences::getLineStyle},
    {"LINE WIDTH", &clsPreferences::getLineWidth},     {"BRUSH SIZE", &clsPreferences::getBrushSize},
    {"ERASER SIZE", &clsPreferences::getEraserSize},   {"BORDER WIDTH", &clsPreferences::getBorderWidth},
    {"BORDER STYLE", &clsPreferences::getBorderStyle}, {"GRADIENT", &clsPreferences::getGradientType},
    {"FILL STYLE", &clsPreferences::getFillStyle},
};

void showStyleImage(StyleImages &opener, const clsPreferences &preferences, const char *button)
{
    // Keys are matched by exact, case-sensitive C-string comparison; a key missing from Defaults
    // shows nothing.
    for (const StyleDefault &d : Defaults)
        if (qstrcmp(d.button, button) == 0)
            opener.setStyleImage(QLatin1String(d.button), (preferences.*d.value)());
}

// One kind of picker: the style button that opens it, its names, its
// buttons, how many to a row, which button shows the present value, what a
// click sets and the style buttons whose pictures change with it.
struct Spec {
    const char *opener;
    const char *form;
    const char *toolbar;
    std::vector<Button> buttons;
    int columns;
    bool textBeside;
    // The index of the button to check; -1 leaves every button unchecked.
    std::function<int(const clsPreferences &)> shown; // index, or -1
    std::function<void(clsPreferences &, int)> pick;
    // Width pickers and style pickers list both of their buttons, because picking one can also
    // change the other.
    std::vector<const char *> shows;
};

// The line and border styles: the button's position for a code.
const int StyleCodes[] = {5, 0, 1, 2, 3, 4};

// Six buttons in a fixed order, where button i carries code StyleCodes[i]: button 0 (Transparent)
// has code 5 and button 1 (Solid) has code 0. Each picture key is the prefix plus getLineStyleKey
// of that code.
std::vector<Button> styleButtons(const char *prefix)
{
    const std::pair<const char *, const char *> keys[] = {{"Transparent", "Transparent"},
                                                          {"Solid", "Solid"},
                                                          {"Dash", "Dash"},
                                                          {"Dot", "Dot"},
                                                          {"DashDot", "Dash-Dot"},
                                                          {"DashDotDot", "Dash-Dot-Dot"}};
    std::vector<Button> buttons;
    for (size_t i = 0; i < std::size(keys); ++i)
        buttons.push_back({QLatin1String(keys[i].first), QLatin1String(keys[i].second),
                           QLatin1String(prefix) + modToolboxImageControl::getLineStyleKey(StyleCodes[i])});
    return buttons;
}

// This is the inverse of StyleCodes, so code 0 gives index 1. A code not in the table gives -1,
// and no button is pressed.
int styleIndex(int code)
{
    for (int i = 0; i < int(std::size(StyleCodes)); ++i)
        if (StyleCodes[i] == code)
            return i;
    return -1;
}

std::vector<Button> widthButtons(const char *prefix)
{
    std::vector<Button> buttons;
    // The keys run from PIX1 to PIX10, and only width 1 gets the singular tip.
    for (int width = 1; width <= 10; ++width)
        buttons.push_back({QStringLiteral("PIX%1").arg(width),
                           width == 1 ? QStringLiteral("1 Pixel") : QStringLiteral("%1 Pixels").arg(width),
                           QLatin1String(prefix) + QString::number(width)});
    return buttons;
}

std::vector<Button> sizeButtons(const char *prefix)
{
    std::vector<Button> buttons;
    // The sizes double from 1 to 32, giving six buttons; each key is also used as its picture key.
    for (int size = 1; size <= 32; size *= 2) {
        const QString key = QLatin1String(prefix) + QString::number(size);
        buttons.push_back({key, QStringLiteral("Size = %1 Pixel").arg(size), key});
    }
    return buttons;
}

// This inverts 1 << i for i from 0 to 5, so size 8 gives 3. Any size that is not one of these
// powers of two gives -1.
int sizeIndex(int size)
{
    for (int i = 0; i < 6; ++i)
        if (size == 1 << i)
            return i;
    return -1;
}

int inRange(int value, int count)
{
    // This is used where the stored value is itself the button index.
    return value >= 0 && value < count ? value : -1;
}

const Spec &specOf(PickerKind kind)
{
    // The table is built once, on the first call; its entries must follow the PickerKind order.
    static const Spec specs[] = {
        {"FILL STYLE",
         "frmFillStyle",
         "tlbFillStyle",
         {{"Solid", "Solid", "FILL SOLID"},
          {"Transparent", "Transparent", "FILL TRANSPARENT"},
          {"Horizontal", "Horizontal", "FILL HORIZONTAL"},
          {"Vertical", "Vertical", "FILL VERTICAL"},
          {"UpwardDiagonal", "Upward Diagonal", "FILL DIAGONAL UPWARD"},
          {"DownwardDiagonal", "Downward Diagonal", "FILL DIAGONAL DOWNWARD"},
          {"Cross", "Cross", "FILL CROSS"},
          {"DiagonalCross", "Diagonal Cross", "FILL DIAGONAL CROSS"}},
         4,
         false,
         [](const clsPreferences &p) { return inRange(p.getFillStyle(), 8); },
         [](clsPreferences &p, int i) { p.setFillStyle(i); },
         {"FILL STYLE"}},
        {"LINE STYLE",
         "frmLineStyles",
         "tlbLineStyles",
         styleButtons("LINE "),
         3,
         false,
         [](const clsPreferences &p) { return styleIndex(p.getLineStyle()); },
         [](clsPreferences &p, int i) {
             // Only Solid (code 0) keeps the current line width; every other style forces it to 1.
             p.setLineStyle(StyleCodes[i]);
             if (StyleCodes[i] != 0)
                 p.setLineWidth(1);
         },
         {"LINE WIDTH", "LINE STYLE"}},
        {"BORDER STYLE",
         "frmBorderStyle",
         "tlbBorderStyles",
         styleButtons("BORDER "),
         3,
         false,
         [](const clsPreferences &p) { return styleIndex(p.getBorderStyle()); },
         [](clsPreferences &p, int i) {
             // Border styles get the same rule: any style other than Solid sets the border width
             // to 1.
             p.setBorderStyle(StyleCodes[i]);
             if (StyleCodes[i] != 0)
                 p.setBorderWidth(1);
         },
         {"BORDER WIDTH", "BORDER STYLE"}},
        {"SHAPE TYPE",
         "frmShapeType",
         "tlbShapeTypes",
         {{"HollowShape", "Hollow Shape", "HOLLOW"},
          {"BorderedFilledShape", "Bordered Filled Shape", "BORDER FILLED"},
          {"FilledShape", "Filled Shape", "FILLED"}},
         2,
         false,
         [](const clsPreferences &p) { return inRange(p.getShapeStyle(), 3); },
         [](clsPreferences &p, int i) { p.setShapeStyle(i); },
         {"SHAPE TYPE"}},
        {"GRADIENT",
         "frmGradientStyle",
         "tlbGradientStyle",
         {{"GRADIENT HORIZONTAL", "Horizontal", "GRADIENT HORIZONTAL"},
          {"GRADIENT VERTICAL", "Vertical", "GRADIENT VERTICAL"}},
         2,
         false,
         [](const clsPreferences &p) { return inRange(p.getGradientType(), 2); },
         [](clsPreferences &p, int i) { p.setGradientType(i); },
         {"GRADIENT"}},
        {"BORDER WIDTH",
         "frmBorderWidth",
         "tlbBorderWidth",
         widthButtons("BORDER "),
         1,
         true,
         [](const clsPreferences &p) { return inRange(p.getBorderWidth() - 1, 10); },
         [](clsPreferences &p, int i) {
             // Index i stands for width i + 1, from 1 to 10; any width above 1 resets the border
             // style to code 0, which is Solid.
             p.setBorderWidth(i + 1);
             if (i + 1 > 1)
                 p.setBorderStyle(0);
         },
         {"BORDER WIDTH", "BORDER STYLE"}},
        {"LINE WIDTH",
         "frmLineWidth",
         "tlbLineWidth",
         widthButtons("LINE "),
         1,
         true,
         [](const clsPreferences &p) { return inRange(p.getLineWidth() - 1, 10); },
         [](clsPreferences &p, int i) {
             // Line widths follow the same rule: any width above 1 resets the line style to Solid.
             p.setLineWidth(i + 1);
             if (i + 1 > 1)
                 p.setLineStyle(0);
         },
         {"LINE WIDTH", "LINE STYLE"}},
        {"ERASER SIZE",
         "frmEraserSize",
         "tlbEraserSize",
         sizeButtons("ERASER "),
         3,
         false,
         [](const clsPreferences &p) { return sizeIndex(p.getEraserSize()); },
         [](clsPreferences &p, int i) { p.setEraserSize(1 << i); },
         {"ERASER SIZE"}},
        {"BRUSH SIZE",
         "frmBrushSize",
         "tlbBrushSize",
         sizeButtons("BRUSH "),
         3,
         false,
         [](const clsPreferences &p) { return sizeIndex(p.getBrushSize()); },
         [](clsPreferences &p, int i) { p.setBrushSize(1 << i); },
         {"BRUSH SIZE"}},
    };
    // There is no bounds check here, so kind must be one of the enum's values.
    return specs[int(kind)];
}

// This count holds only while BrushSize stays the last enumerator.
constexpr int PickerKinds = int(PickerKind::BrushSize) + 1;

} // namespace

std::optional<PickerKind> pickerForButton(const QString &key)
{
    // The kinds are searched in order and the first matching opener key wins; an unknown key gives
    // nullopt.
    for (int i = 0; i < PickerKinds; ++i)
        if (key == QLatin1String(specOf(PickerKind(i)).opener))
            return PickerKind(i);
    return std::nullopt;
}

void showStyleImages(StyleImages &opener, const clsPreferences &preferences)
{
    for (const StyleDefault &d : Defaults)
        showStyleImage(opener, preferences, d.button);
}

// Qt::Popup makes a click outside the window close the picker.
StylePicker::StylePicker(PickerKind kind, QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
    , kind_(kind)
{
    const Spec &spec = specOf(kind);
    setObjectName(QLatin1String(spec.form));
    // Closing the widget deletes it, so a plain pointer to the picker dangles after close.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    auto *toolbar = new QWidget(this);
    toolbar->setObjectName(QLatin1String(spec.toolbar));
    auto *grid = new QGridLayout(toolbar);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    auto *group = new QActionGroup(this);
    // An exclusive group lets at most one button be checked at a time.
    group->setExclusive(true);
    for (int i = 0; i < int(spec.buttons.size()); ++i) {
        const Button &b = spec.buttons[size_t(i)];
        auto *action = new QAction(b.tip, this);
        action->setObjectName(b.key);
        action->setToolTip(b.tip);
        action->setCheckable(true);
        action->setIcon(palettePicture(b.picture));
        group->addAction(action);
        // The captured index tells pick which button was clicked; it is the same index used by
        // spec.shown and spec.pick.
        connect(action, &QAction::triggered, this, [this, i] { pick(i); });
        auto *button = new QToolButton(toolbar);
        button->setObjectName(b.key);
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setAccessibleName(b.tip);
        button->setIconSize(QSize(PalettePictureSize, PalettePictureSize));
        if (spec.textBeside) {
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        }
        // Buttons are filled row by row: with 3 columns, button 4 goes to row 1, column 1.
        grid->addWidget(button, i / spec.columns, i % spec.columns);
        buttons_.append(action);
    }
    column->addWidget(toolbar);
    // The popup is sized to its grid here, before popUp places it.
    adjustSize();
}

void StylePicker::setObject(clsPreferences &preferences)
{
    preferences_ = &preferences;
    // When shown returns -1, the loop unchecks every button.
    const int shown = specOf(kind_).shown(preferences);
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setChecked(i == shown);
}

void StylePicker::popUp(QPoint screenPoint)
{
    modUtilities::placePopupWindow(this, screenPoint);
    show();
    activateWindow();
    setFocus();
}

void StylePicker::pick(int index)
{
    const Spec &spec = specOf(kind_);
    // Without preferences, a click only closes the picker.
    if (preferences_) {
        spec.pick(*preferences_, index);
        // With no opener, the new value is stored but no style button is refreshed.
        if (opener_)
            for (const char *button : spec.shows)
                showStyleImage(*opener_, *preferences_, button);
    }
    // The picker closes, and is therefore deleted, even when nothing was written.
    close();
}

void StylePicker::keyPressEvent(QKeyEvent *event)
{
    // Escape closes any picker and F9 closes only the fill-style picker; every other key goes on
    // to QWidget.
    if (event->key() == Qt::Key_Escape || (kind_ == PickerKind::FillStyle && event->key() == Qt::Key_F9)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace vlm
