// The main window's tool palettes: the pane between the logo strip and
// the document area with the mode toolbar, the object and professional
// palettes, the style palette, the shape-type button and the colour boxes;
// what their buttons and the Tools and Insert menus do; and the pictures
// that show the drawing defaults.

#include "shell/frmMain.h"

#include "common/clsPreferences.h"
#include "common/colorswatch.h"
#include "common/modColor.h"
#include "common/palettecolors.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsLayer.h"
#include "editor/canvastools.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "editor/modGrid.h"
#include "editor/modToolboxImageControl.h"
#include "editor/namedcursors.h"
#include "editor/palettepictures.h"
#include "editor/pictureboxwidget.h"
#include "editor/services.h"
#include "editor/toolpalette.h"
#include "editor/tooltable.h"
#include "shell/actionregistry.h"
#include "shell/commandstates.h"
#include "shell/modHint.h"
#include "shell/stylepickers.h"

#include <QAction>
#include <QCursor>
#include <QGridLayout>
#include <QToolButton>
#include <QVBoxLayout>

using namespace modToolboxImageControl;
namespace Toolbar = vlm::Toolbar;

namespace {

// The palettes' buttons are this many to a row.
constexpr int ButtonsPerRow = 2;

// A tool chosen on a palette or in a menu: the area selection and the clip
// art through their own selections.
void chooseTool(frmVLDoc *window, int32_t tool)
{
    // Area selection and clip art each have their own selection routine; every other tool number
    // goes to the generic selectTool.
    if (tool == ToolNumber::AreaSelection)
        selectAreaSelectionTool(window);
    else if (tool == ToolNumber::ClipArt)
        selectClipArtTool(window);
    else
        selectTool(window, tool);
}

// Builds one auto-raised palette button that the action drives. The button takes the action's
// object name, so it can be found by the same key as the action. Its icon is sized to the palette
// picture size, and its accessible name is the tooltip the action has at build time. It is
// parented to the palette, so it is deleted with it.
QToolButton *paletteButton(QAction *action, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    // With the action as default action, a later setIcon on the action, as setStyleImage does,
    // shows on this button with no further call.
    button->setDefaultAction(action);
    button->setObjectName(action->objectName());
    button->setAutoRaise(true);
    button->setIconSize(QSize(vlm::PalettePictureSize, vlm::PalettePictureSize));
    button->setAccessibleName(action->toolTip());
    // The two selection buttons share a place: only the action shown has
    // its button there.
    QObject::connect(action, &QAction::visibleChanged, button,
                     [button, action] { button->setVisible(action->isVisible()); });
    return button;
}

// The hint that a palette button shows, by its key (modHint's names).
struct KeyHint {
    const char *key;
    const char *hint;
};
// Only these two mode keys have a hint; any other mode key shows none through showKeyHint.
const KeyHint ModeHints[] = {
    {"PAINT MODE", "PaintMode"},
    {"OBJECT MODE", "ObjectMode"},
};
// The nine style buttons' hints; a style key missing here pops its picker without a hint.
const KeyHint StyleHints[] = {
    {"BRUSH SIZE", "BrushSize"}, {"ERASER SIZE", "EraserSize"},   {"LINE STYLE", "LineStyle"},
    {"LINE WIDTH", "LineWidth"}, {"BORDER STYLE", "BorderStyle"}, {"BORDER WIDTH", "BorderWidth"},
    {"FILL STYLE", "FillStyle"}, {"GRADIENT", "GradientType"},    {"SHAPE TYPE", "ShapeType"},
};

// Scans the table in order and shows the hint of each entry whose key equals the given key. The
// keys in both tables are distinct, so at most one hint is shown, and an unknown key shows none.
// Taking the array by reference keeps its size N for the range loop.
template <size_t N> void showKeyHint(const KeyHint (&hints)[N], const QString &key)
{
    for (const KeyHint &hint : hints)
        if (key == QLatin1String(hint.key))
            modHint::showNamedHint(QLatin1String(hint.hint));
}

} // namespace

// Builds the left-hand column: five palettes in a fixed top-to-bottom order, then the 2×2 grid of
// colour boxes, then a stretch. connectPaletteCommands uses the swatches and buttons made here, so
// it has to run after this.
QWidget *frmMain::buildPalettes(QWidget *parent)
{
    picObjectAdd_ = new QWidget(parent);
    // switchToolbox finds this column by this object name to show or hide it, so the name must not
    // change.
    picObjectAdd_->setObjectName(QStringLiteral("picObjectAdd"));
    auto *column = new QVBoxLayout(picObjectAdd_);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(4);

    // Each palette a grid of its buttons; the two selection buttons share a
    // place, one of them shown at a time.
    auto addPalette = [&](const char *toolbar) {
        auto *palette = new QWidget(picObjectAdd_);
        palette->setObjectName(QLatin1String(toolbar));
        auto *grid = new QGridLayout(palette);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(0);
        // Running cell number: a button at place p goes to row p / 2, column p % 2. Example: the
        // fifth button, place 4, lands in row 2, column 0.
        int place = 0;
        for (QAction *action : actions_->buttons(QLatin1String(toolbar))) {
            const vlm::ToolRow *tool = vlm::toolOfKey(action->objectName());
            // Tool buttons take their picture key from the tool table; mode and style buttons,
            // which have no tool row, use their own object name as the key.
            const QString picture = tool ? QLatin1String(tool->picture) : action->objectName();
            action->setIcon(vlm::palettePicture(picture));
            // The same property that setStyleImage rewrites when a drawing default changes its
            // picture.
            action->setProperty("pictureKey", picture);
            // A WithAreaSelection tool steps back one cell, so it shares the cell of the button
            // just before it in the list. Example: that button at place 2 (row 1, column 0) leaves
            // place at 3; the decrement brings it back to 2, this button goes into row 1, column 0
            // too, and the increment restores 3. This needs the two actions to be adjacent, and it
            // relies on paletteButton's visibility link so that only one of them shows.
            if (tool && tool->place == vlm::ToolPlace::WithAreaSelection)
                --place;
            grid->addWidget(paletteButton(action, palette), place / ButtonsPerRow, place % ButtonsPerRow);
            ++place;
        }
        column->addWidget(palette);
        return palette;
    };
    // The order of these calls is the order of the palettes in the column.
    addPalette(Toolbar::ToolMode);
    addPalette(Toolbar::ToolBoxObjects);
    addPalette(Toolbar::ProfessionalTools);
    addPalette(Toolbar::ToolBoxProperties);
    addPalette(Toolbar::ShapeTypes);

    // The colour boxes: foreground over background, the swap, the chooser.
    auto *colours = new QWidget(picObjectAdd_);
    colours->setObjectName(QStringLiteral("picColors"));
    auto *grid = new QGridLayout(colours);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    picForegroundColor_ = new vlm::ColorSwatch(QStringLiteral("picForegroundColor"),
                                               QStringLiteral("Foreground Color"), colours);
    picBackgroundColor_ = new vlm::ColorSwatch(QStringLiteral("picBackgroundColor"),
                                               QStringLiteral("Background Color"), colours);
    // imgSwap_ and picColorPicker_ are stored from these two buttons below; connectPaletteCommands
    // casts them back to QToolButton, which holds only because they are created here as tool
    // buttons.
    auto *swap = new QToolButton(colours);
    swap->setObjectName(QStringLiteral("imgSwap"));
    swap->setToolTip(QStringLiteral("swap colors"));
    swap->setAccessibleName(QStringLiteral("swap colors"));
    swap->setAutoRaise(true);
    // The swap button shows a text character instead of a picture.
    swap->setText(QStringLiteral("\u21C5"));
    auto *chooser = new QToolButton(colours);
    chooser->setObjectName(QStringLiteral("picColorPicker"));
    chooser->setToolTip(QStringLiteral("Color Chooser"));
    chooser->setAccessibleName(QStringLiteral("Color Chooser"));
    chooser->setAutoRaise(true);
    chooser->setIcon(
        vlm::paletteGlyph(vlm::namedCursor(QStringLiteral("COLORPICKER")).pixmap(), QPalette::ButtonText));
    chooser->setIconSize(QSize(vlm::PalettePictureSize, vlm::PalettePictureSize));
    // Foreground top-left with the swap beside it, background bottom-left with the chooser beside
    // it.
    grid->addWidget(picForegroundColor_, 0, 0);
    grid->addWidget(swap, 0, 1);
    grid->addWidget(picBackgroundColor_, 1, 0);
    grid->addWidget(chooser, 1, 1);
    imgSwap_ = swap;
    picColorPicker_ = chooser;
    column->addWidget(colours);
    // The stretch keeps the palettes and colour boxes packed at the top when the column is taller
    // than its contents.
    column->addStretch(1);
    return picObjectAdd_;
}

// Connects every palette action by its toolbar. Object and professional tools go to
// toolButtonClicked, properties and shape types to styleButtonClicked, and modes to
// modeButtonClicked. Each lambda captures the action's object name by value at connect time. Also
// wires the colour boxes, swap and chooser, so buildPalettes must have run first.
void frmMain::connectPaletteCommands()
{
    for (const char *toolbar : {Toolbar::ToolBoxObjects, Toolbar::ProfessionalTools})
        for (QAction *action : actions_->buttons(QLatin1String(toolbar)))
            connect(action, &QAction::triggered, this,
                    [this, key = action->objectName()] { toolButtonClicked(key); });
    for (const char *toolbar : {Toolbar::ToolBoxProperties, Toolbar::ShapeTypes})
        for (QAction *action : actions_->buttons(QLatin1String(toolbar)))
            connect(action, &QAction::triggered, this,
                    [this, key = action->objectName()] { styleButtonClicked(key); });
    for (QAction *action : actions_->buttons(QLatin1String(Toolbar::ToolMode)))
        connect(action, &QAction::triggered, this,
                [this, key = action->objectName()] { modeButtonClicked(key); });
    // The menu entries choose their tools directly, the style buttons as
    // they were.
    for (const vlm::ToolRow &row : vlm::toolTable()) {
        // Tool rows without an action name have no menu entry to connect.
        if (!row.action)
            continue;
        connect(actions_->action(QLatin1String(row.action)), &QAction::triggered, this,
                [tool = row.number] { chooseTool(modDocumentManagement::activeDocumentWindow(), tool); });
    }

    // A colour chosen in a box is written straight into the application preferences; the other box
    // and the document windows are not touched here.
    connect(picForegroundColor_, &vlm::ColorSwatch::colorChosen, this,
            [](vlm::Color color) { ::getApplicationPreferences().setForegroundColor(color); });
    connect(picBackgroundColor_, &vlm::ColorSwatch::colorChosen, this,
            [](vlm::Color color) { ::getApplicationPreferences().setBackgroundColor(color); });
    // imgSwap_ is cast back to the QToolButton that buildPalettes stored in it.
    connect(static_cast<QToolButton *>(imgSwap_), &QToolButton::clicked, this, [this] { swapColors(); });
    connect(static_cast<QToolButton *>(picColorPicker_), &QToolButton::clicked, this,
            [] { selectColorPickerTool(modDocumentManagement::activeDocumentWindow()); });
}

// Applies a tool chosen on the object or professional palette to the active document. It drops any
// paint-mode selection, chooses the tool, shows its hint, sets which style buttons are enabled and
// refreshes the command states.
void frmMain::toolButtonClicked(const QString &key)
{
    frmVLDoc *window = modDocumentManagement::activeDocumentWindow();
    // With no document open, nothing happens, not even the focus move.
    if (!window)
        return;
    // The palette does not keep the focus.
    picLogo_->setFocus();
    // In paint mode, an existing selection is dropped before the new tool is chosen, but only when
    // a selection-tool service is registered.
    if (vlm::toolPalette().isPaintMode() && window->getSelectedObjects()->getNumberOfObjects() > 0)
        if (vlm::SelectionTool *selection = vlm::services::selectionTool.current())
            selection->resetSelection(*window);
    const vlm::ToolRow *row = vlm::toolOfKey(key);
    // A key with no tool row yields 0 and chooses no tool. The style buttons and command states
    // below are still updated for it.
    const int32_t tool = row ? row->number : 0;
    if (row)
        chooseTool(window, tool);
    // The object-selection button selects areas on a paint layer.
    if (tool == ToolNumber::ObjectSelection) {
        const clsCollLayers::Layer layer = window->getDocLayers().getCurrentLayer();
        modHint::showNamedHint(layer && layer->getDrawMode() == LayerDrawMode::Paint
                                   ? QStringLiteral("AreaSelection")
                                   : QStringLiteral("ObjectSelection"));
    } else if (row && row->hint) {
        modHint::showNamedHint(QLatin1String(row->hint));
    }
    // The style buttons this key allows are looked up by key, so even an unknown key resets them.
    vlm::toolPalette().setStyleButtons(modToolbarMenuEnableControl::styleButtonsForKey(key));
    // A click on the pressed button shows it pressed again.
    showCommandStates(window);
}

// Only PAINT MODE and OBJECT MODE switch the active document's draw mode, and only through a
// registered paint-tools service. Any mode key still tries a hint and refreshes the command
// states.
void frmMain::modeButtonClicked(const QString &key)
{
    frmVLDoc *window = modDocumentManagement::activeDocumentWindow();
    if (!window)
        return;
    const bool paint = key == QLatin1String("PAINT MODE");
    if ((paint || key == QLatin1String("OBJECT MODE")))
        if (vlm::PaintTools *modes = vlm::services::paintTools.current())
            modes->setMode(*window, paint ? LayerDrawMode::Paint : LayerDrawMode::Object);
    showKeyHint(ModeHints, key);
    showCommandStates(window);
}

// Shows the mode hint only when the palette's mode differs from the one last seen in hintMode_, so
// repeated calls with the same mode stay quiet. Any mode other than Paint shows the ObjectMode
// hint.
void frmMain::followPaletteMode()
{
    const int32_t mode = vlm::toolPalette().mode();
    if (mode == hintMode_)
        return;
    hintMode_ = mode;
    modHint::showNamedHint(mode == LayerDrawMode::Paint ? QStringLiteral("PaintMode")
                                                        : QStringLiteral("ObjectMode"));
}

// Each colour is read before either box is written, so each box takes the other's old colour. Both
// pass through modColor::getNonTransparentColor, and the preferences then receive the same two
// values the boxes show.
void frmMain::swapColors()
{
    clsPreferences &preferences = ::getApplicationPreferences();
    const vlm::Color foreground = modColor::getNonTransparentColor(picBackgroundColor_->color());
    const vlm::Color background = modColor::getNonTransparentColor(picForegroundColor_->color());
    picForegroundColor_->setColor(foreground);
    picBackgroundColor_->setColor(background);
    preferences.setForegroundColor(foreground);
    preferences.setBackgroundColor(background);
}

// Refreshes both boxes from the preferences without writing anything back.
void frmMain::showColorBoxes()
{
    const clsPreferences &preferences = ::getApplicationPreferences();
    picForegroundColor_->setColor(modColor::getNonTransparentColor(preferences.getForegroundColor()));
    picBackgroundColor_->setColor(modColor::getNonTransparentColor(preferences.getBackgroundColor()));
}

// Without a document, or for a key that has no picker kind, it returns before the focus moves.
void frmMain::styleButtonClicked(const QString &key)
{
    if (!modDocumentManagement::activeDocumentWindow())
        return;
    const std::optional<vlm::PickerKind> kind = vlm::pickerForButton(key);
    if (!kind)
        return;
    picLogo_->setFocus();
    // A new picker is made on every click, parented to the main window.
    showStylePopup(new vlm::StylePicker(*kind, this));
    showKeyHint(StyleHints, key);
}

// The picker edits the application preferences directly. stylePicker_ keeps only the latest one,
// and it opens at the mouse position.
void frmMain::showStylePopup(vlm::StylePicker *picker)
{
    picker->setObject(::getApplicationPreferences());
    picker->setParentForm(this);
    stylePicker_ = picker;
    picker->popUp(QCursor::pos());
}

// ---- the pictures of the drawing defaults ------------------------------------------

void frmMain::setStyleImage(const QString &buttonKey, int32_t value)
{
    // A value without a picture key leaves the button's picture as it is.
    const QString pictureKey = getStylePictureKey(buttonKey, value);
    if (pictureKey.isEmpty())
        return;
    // SHAPE TYPE lives on the shape-type toolbar; every other key is looked up on the properties
    // toolbar.
    const char *toolbar =
        buttonKey == QLatin1String("SHAPE TYPE") ? Toolbar::ShapeTypes : Toolbar::ToolBoxProperties;
    QAction *button = actions_->button(QLatin1String(toolbar), buttonKey);
    // Setting the action's icon updates its palette button, which has the action as default
    // action.
    button->setIcon(vlm::palettePicture(pictureKey));
    button->setProperty("pictureKey", pictureKey);
}

// Brings the colour boxes, the hint pane and its menu check, the style pictures and the grid style
// into line with the given preferences. Colours and hint visibility are read from the argument,
// not from the application preferences.
void frmMain::resetUIAccordingToPreferences(const clsPreferences &preferences)
{
    picBackgroundColor_->setColor(modColor::getNonTransparentColor(preferences.getBackgroundColor()));
    picForegroundColor_->setColor(modColor::getNonTransparentColor(preferences.getForegroundColor()));
    picHint_->setVisible(preferences.isHintWindowVisible());
    actions_->action(QStringLiteral("mnuShowHintWindow"))->setChecked(preferences.isHintWindowVisible());
    vlm::showStyleImages(*this, preferences);
    modGrid::setGridStyle(preferences.getGridStyle());
}
