// The tool palettes of the main window: choosing tools from the palettes
// and the Tools and Insert menus, the colour boxes, the clip-art tool and
// the pictures of the drawing defaults.

#include "tests/shell/mainwindowfixture.h"

#include "common/colorswatch.h"
#include "common/modColor.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsObject.h"
#include "editor/canvastools.h"
#include "editor/clsCursorControl.h"
#include "editor/documentcanvas.h"
#include "editor/modGrid.h"
#include "editor/modToolboxImageControl.h"
#include "editor/namedcursors.h"
#include "editor/palettepictures.h"
#include "editor/services.h"
#include "editor/toolpalette.h"
#include "platform/display.h"
#include "platform/paths.h"
#include "common/webaddresses.h"
#include "shell/actionregistry.h"
#include "shell/modHint.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QMdiArea>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTest>
#include <QToolButton>

namespace {

using vlm::test::MainWindowFixture;
using vlm::test::messages;
namespace Toolbar = vlm::Toolbar;

// Tool numbers and style values map to picture keys. Numbers outside a tool list or a style list,
// or with no entry, give an empty key; for tools, 0 and 19 give none, and so does 11.
TEST(PictureKeys, ToolsAndStyleValuesByTheirLists)
{
    using namespace modToolboxImageControl;
    EXPECT_EQ(getToolKey(1), "OBJECT SELECTION");
    EXPECT_EQ(getToolKey(7), "FILL COLOR");
    EXPECT_EQ(getToolKey(18), "DATABASE IMAGE");
    for (const int32_t none : {0, 11, 19})
        EXPECT_EQ(getToolKey(none), QString()) << none;
    // Each case pairs a style button and a value with the expected key. An empty key means the
    // value has none for that button: gradient 2, fill style 8, shape type -1, border style 6,
    // border width 0 and brush size 3. "ZOOM" is not a style button at all.
    const struct {
        const char *button;
        int32_t value;
        const char *key;
    } cases[] = {
        {"GRADIENT", 1, "GRADIENT VERTICAL"},
        {"GRADIENT", 2, ""},
        {"FILL STYLE", 0, "FILL SOLID"},
        {"FILL STYLE", 7, "FILL DIAGONAL CROSS"},
        {"FILL STYLE", 8, ""},
        {"SHAPE TYPE", 1, "BORDER FILLED"},
        {"SHAPE TYPE", -1, ""},
        {"LINE STYLE", 4, "LINE DASH DOT DOT"},
        {"BORDER STYLE", 5, "BORDER INVISIBLE"},
        {"BORDER STYLE", 6, ""},
        {"LINE WIDTH", 10, "LINE 10"},
        {"BORDER WIDTH", 0, ""},
        {"BRUSH SIZE", 16, "BRUSH 16"},
        {"ERASER SIZE", 1, "ERASER 1"},
        {"BRUSH SIZE", 3, ""},
        {"ZOOM", 1, ""},
    };
    for (const auto &c : cases) {
        const QString key = getStylePictureKey(QLatin1String(c.button), c.value);
        EXPECT_EQ(key, QLatin1String(c.key)) << c.button << " " << c.value;
        // Every key names a picture.
        if (!key.isEmpty()) {
            EXPECT_FALSE(vlm::palettePicture(key).isNull()) << c.key;
        }
    }
}

// Resets the tool palette before and after each test so that a tool or mode chosen in one test is
// not seen by the next, and clears the recorded messages.
class ToolPalettes : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        vlm::toolPalette().reset();
        messages().clear();
    }
    void TearDown() override
    {
        vlm::toolPalette().reset();
        MainWindowFixture::TearDown();
    }

    // A click on the palette button's widget.
    void click(frmMain &w, const char *toolbar, const char *key)
    {
        // Finds the toolbar widget by name inside the palette area, then its tool button by key.
        // Clicking the widget takes the user's path, unlike trigger() on the action.
        QWidget *palette = w.picObjectAdd()->findChild<QWidget *>(QLatin1String(toolbar));
        ASSERT_TRUE(palette) << toolbar;
        auto *button = palette->findChild<QToolButton *>(QLatin1String(key));
        ASSERT_TRUE(button) << key;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The checked actions of one toolbar, in toolbar order.
    static QStringList pressed(const vlm::ActionRegistry &registry, const char *toolbar)
    {
        QStringList keys;
        for (QAction *action : registry.buttons(QLatin1String(toolbar)))
            if (action->isChecked())
                keys.append(action->objectName());
        return keys;
    }
    // The enabled style buttons, leaving out the brush-size and eraser-size buttons (keys
    // containing "SIZE"), whose enabled state these tests do not compare.
    static QStringList enabledStyleButtons(const vlm::ActionRegistry &registry)
    {
        QStringList keys;
        for (QAction *action : registry.buttons(QLatin1String(Toolbar::ToolBoxProperties)))
            if (action->isEnabled() && !action->objectName().contains(QLatin1String("SIZE")))
                keys.append(action->objectName());
        return keys;
    }
};

TEST_F(ToolPalettes, ThePalettesStandBetweenTheLogoAndTheDocumentsWithNamedButtons)
{
    frmMain &w = loadedWindow();
    QWidget *logo = w.findChild<QWidget *>(QStringLiteral("picLogo"));
    ASSERT_TRUE(logo);
    // Left to right: logo, palettes, documents.
    EXPECT_LT(logo->x(), w.picObjectAdd()->x());
    EXPECT_LT(w.picObjectAdd()->x(), w.documentArea()->x());
    for (QToolButton *button : w.picObjectAdd()->findChildren<QToolButton *>())
        EXPECT_FALSE(button->accessibleName().isEmpty()) << button->objectName().toStdString();
    // The object palette in its order, each with its picture.
    QStringList keys;
    for (QAction *action : w.actionRegistry().buttons(QLatin1String(Toolbar::ToolBoxObjects))) {
        keys.append(action->objectName());
        EXPECT_FALSE(action->icon().isNull()) << action->objectName().toStdString();
    }
    EXPECT_EQ(keys,
              QStringList({"OBJECT SELECTION", "AREA SELECTION", "LINE", "RECTANGLE", "ELLIPSE", "BRUSH",
                           "ERASER", "TEXT", "ZOOM", "GRADIENT", "FILL COLOR", "IMAGE", "CLIP ART"}));
    // The brush button's picture key, FREEHAND, differs from its object name.
    EXPECT_EQ(w.actionRegistry().button(Toolbar::ToolBoxObjects, "BRUSH")->property("pictureKey"),
              "FREEHAND");
    // Every palette's tips in their order.
    auto tips = [&](const char *toolbar) {
        QStringList list;
        for (QAction *action : w.actionRegistry().buttons(QLatin1String(toolbar)))
            list.append(action->toolTip());
        return list;
    };
    EXPECT_EQ(tips(Toolbar::ToolMode), QStringList({"Paint Mode (CTRL + M)", "Object Mode (CTRL + M)"}));
    EXPECT_EQ(
        tips(Toolbar::ToolBoxObjects),
        QStringList({"Object Selector (CTRL + Q)", "Area Selector (CTRL + R)", "Line", "Rectangle", "Ellipse",
                     "Brush", "Eraser", "Text", "Zoom", "Gradient", "Bucket Fill", "Image", "Clip Art"}));
    EXPECT_EQ(tips(Toolbar::ProfessionalTools),
              QStringList({"Database Field", "Barcode", "Auto Number", "Database Picture Field"}));
    EXPECT_EQ(tips(Toolbar::ToolBoxProperties),
              QStringList({"Gradient Style", "Fill Style", "Border Style", "Border Width", "Line Style",
                           "Line Width", "Brush Size", "Eraser Size"}));
    EXPECT_EQ(tips(Toolbar::ShapeTypes), QStringList({"Shape Type"}));
    // Each of the four colour boxes uses one text for both its tooltip and its accessible name.
    for (const auto &[name, tip] :
         {std::pair{"picForegroundColor", "Foreground Color"},
          std::pair{"picBackgroundColor", "Background Color"}, std::pair{"imgSwap", "swap colors"},
          std::pair{"picColorPicker", "Color Chooser"}}) {
        QWidget *box = w.picObjectAdd()->findChild<QWidget *>(QLatin1String(name));
        ASSERT_TRUE(box) << name;
        EXPECT_EQ(box->toolTip(), QLatin1String(tip));
        EXPECT_EQ(box->accessibleName(), QLatin1String(tip));
    }
}

// Only one of the two selection buttons is visible at a time; setObjectSelectionShown(false) swaps
// which one.
TEST_F(ToolPalettes, OneOfTheTwoSelectionButtonsStandsInTheirPlace)
{
    frmMain &w = loadedWindow();
    ASSERT_TRUE(openDocument(DocumentType::BusinessCard));
    auto shown = [&](const char *key) {
        auto *button = w.picObjectAdd()->findChild<QToolButton *>(QLatin1String(key));
        EXPECT_TRUE(button) << key;
        // isVisibleTo the palette area checks the button's own visibility within that parent,
        // whether or not the window is on screen.
        return button && button->isVisibleTo(w.picObjectAdd());
    };
    EXPECT_TRUE(shown("OBJECT SELECTION"));
    EXPECT_FALSE(shown("AREA SELECTION"));
    vlm::toolPalette().setObjectSelectionShown(false);
    EXPECT_FALSE(shown("OBJECT SELECTION"));
    EXPECT_TRUE(shown("AREA SELECTION"));
}

// A professional tool releases the object palette and presses its own button, and the shape-type
// button stays enabled. Clicking the pressed button again leaves it pressed.
TEST_F(ToolPalettes, BarcodeAfterRectangleReleasesTheObjectPalette)
{
    frmMain &w = loadedWindow();
    frmVLDoc *card = openDocument(DocumentType::BusinessCard);
    ASSERT_TRUE(card);
    const vlm::ActionRegistry &registry = w.actionRegistry();
    click(w, Toolbar::ToolBoxObjects, "RECTANGLE");
    EXPECT_EQ(vlm::toolPalette().currentTool(), ToolNumber::Rectangle);
    EXPECT_EQ(pressed(registry, Toolbar::ToolBoxObjects), QStringList({"RECTANGLE"}));
    EXPECT_TRUE(registry.button(Toolbar::ShapeTypes, "SHAPE TYPE")->isEnabled());
    // The rectangle tool also sets the document's cursor pointer, read back through
    // clsCursorControl.
    EXPECT_EQ(clsCursorControl::pointerOf(*card->picDoc()), 2);
    click(w, Toolbar::ProfessionalTools, "BARCODE");
    EXPECT_EQ(vlm::toolPalette().currentTool(), ToolNumber::Barcode);
    EXPECT_TRUE(pressed(registry, Toolbar::ToolBoxObjects).isEmpty());
    EXPECT_EQ(pressed(registry, Toolbar::ProfessionalTools), QStringList({"BARCODE"}));
    // The shape type stays on with any tool.
    EXPECT_TRUE(registry.button(Toolbar::ShapeTypes, "SHAPE TYPE")->isEnabled());
    // A click on the pressed button keeps it pressed.
    click(w, Toolbar::ProfessionalTools, "BARCODE");
    EXPECT_EQ(pressed(registry, Toolbar::ProfessionalTools), QStringList({"BARCODE"}));
}

// The Line menu entry chooses the tool and presses its button but leaves all six style buttons
// enabled. A palette click then narrows them to the tool's own: two for the line, three for the
// ellipse.
TEST_F(ToolPalettes, TheMenuChoosesTheToolButKeepsTheStyleButtons)
{
    frmMain &w = loadedWindow();
    ASSERT_TRUE(openDocument(DocumentType::BusinessCard));
    const vlm::ActionRegistry &registry = w.actionRegistry();
    const QStringList all = {"GRADIENT",     "FILL STYLE", "BORDER STYLE",
                             "BORDER WIDTH", "LINE STYLE", "LINE WIDTH"};
    EXPECT_EQ(enabledStyleButtons(registry), all);
    registry.action(QStringLiteral("ObjectsLine"))->trigger();
    EXPECT_EQ(vlm::toolPalette().currentTool(), ToolNumber::Line);
    EXPECT_EQ(pressed(registry, Toolbar::ToolBoxObjects), QStringList({"LINE"}));
    EXPECT_EQ(enabledStyleButtons(registry), all);
    // Clicked although Line is already the current tool, and this still narrows the style buttons.
    click(w, Toolbar::ToolBoxObjects, "LINE");
    EXPECT_EQ(enabledStyleButtons(registry), QStringList({"LINE STYLE", "LINE WIDTH"}));
    click(w, Toolbar::ToolBoxObjects, "ELLIPSE");
    EXPECT_EQ(enabledStyleButtons(registry), QStringList({"FILL STYLE", "BORDER STYLE", "BORDER WIDTH"}));
    // The tool entries of the Tools and Insert menus (the database tools
    // are off without a database).
    const std::pair<const char *, int32_t> entries[] = {
        {"ObjectsZoomTool", ToolNumber::Zoom},
        {"ObjectsText", ToolNumber::Text},
        {"ObjectsGradientTool", ToolNumber::Gradient},
        {"ObjectsPicture", ToolNumber::Image},
        {"ObjectsBarcode", ToolNumber::Barcode},
        {"ObjectsAutoNumber", ToolNumber::AutoNumber},
        {"ObjectsSelectionTool", ToolNumber::ObjectSelection},
    };
    for (const auto &[name, tool] : entries) {
        registry.action(QLatin1String(name))->trigger();
        EXPECT_EQ(vlm::toolPalette().currentTool(), tool) << name;
    }
}

// The chooser box sets the colour-picker tool, leaves no button pressed in either palette and
// gives the canvas the named COLORPICKER cursor. The cursors are compared as images.
TEST_F(ToolPalettes, TheColourChooserBoxReleasesBothPalettes)
{
    frmMain &w = loadedWindow();
    frmVLDoc *card = openDocument(DocumentType::BusinessCard);
    ASSERT_TRUE(card);
    click(w, Toolbar::ProfessionalTools, "AUTONUMBER");
    auto *chooser = w.picObjectAdd()->findChild<QToolButton *>(QStringLiteral("picColorPicker"));
    ASSERT_TRUE(chooser);
    QTest::mouseClick(chooser, Qt::LeftButton);
    EXPECT_EQ(vlm::toolPalette().currentTool(), ToolNumber::ColorPicker);
    EXPECT_TRUE(pressed(w.actionRegistry(), Toolbar::ToolBoxObjects).isEmpty());
    EXPECT_TRUE(pressed(w.actionRegistry(), Toolbar::ProfessionalTools).isEmpty());
    EXPECT_EQ(card->picDoc()->cursor().pixmap().toImage(),
              vlm::namedCursor(QStringLiteral("COLORPICKER")).pixmap().toImage());
}

TEST_F(ToolPalettes, ThePicturesShowThePreferencesOfTheIniFile)
{
    // Written before the window loads, so the pictures follow the stored brush and eraser sizes.
    // The gradient, which is not in the file, shows GRADIENT HORIZONTAL.
    write(vlm::Paths::iniPath(), "[Tool]\r\nBrush Size=16\r\nEraser Size=32\r\n");
    frmMain &w = loadedWindow();
    const vlm::ActionRegistry &registry = w.actionRegistry();
    auto key = [&](const char *toolbar, const char *button) {
        return registry.button(QLatin1String(toolbar), QLatin1String(button))
            ->property("pictureKey")
            .toString();
    };
    EXPECT_EQ(key(Toolbar::ToolBoxProperties, "BRUSH SIZE"), "BRUSH 16");
    EXPECT_EQ(key(Toolbar::ToolBoxProperties, "ERASER SIZE"), "ERASER 32");
    EXPECT_EQ(key(Toolbar::ToolBoxProperties, "GRADIENT"), "GRADIENT HORIZONTAL");
    // A value outside its list keeps the picture.
    w.setStyleImage(QStringLiteral("LINE WIDTH"), 3);
    // 11 is not in the line-width list, so the picture set from 3 stays.
    w.setStyleImage(QStringLiteral("LINE WIDTH"), 11);
    EXPECT_EQ(key(Toolbar::ToolBoxProperties, "LINE WIDTH"), "LINE 3");
    w.setStyleImage(QStringLiteral("FILL STYLE"), 6);
    EXPECT_EQ(key(Toolbar::ToolBoxProperties, "FILL STYLE"), "FILL CROSS");
    w.setStyleImage(QStringLiteral("BORDER STYLE"), 5);
    EXPECT_EQ(key(Toolbar::ToolBoxProperties, "BORDER STYLE"), "BORDER INVISIBLE");
    // Shape type 2 gives "FILLED" here, while shape type 1 gives "BORDER FILLED" below.
    w.setStyleImage(QStringLiteral("SHAPE TYPE"), 2);
    EXPECT_EQ(key(Toolbar::ShapeTypes, "SHAPE TYPE"), "FILLED");
    // Every key names a picture of its own.
    for (const char *name : {"BRUSH 16", "ERASER 32", "LINE 3", "FILL CROSS", "BORDER INVISIBLE", "FILLED"})
        EXPECT_FALSE(vlm::palettePicture(QLatin1String(name)).isNull()) << name;
    // 3 is not a brush size, so no picture exists for it.
    EXPECT_TRUE(vlm::palettePicture(QStringLiteral("BRUSH 3")).isNull());
}

// resetUIAccordingToPreferences applies the colour boxes, hint pane, grid style and style
// pictures.
TEST_F(ToolPalettes, ThePreferencesResetTheColourBoxesTheHintPaneTheGridAndThePictures)
{
    frmMain &w = loadedWindow();
    clsPreferences preferences;
    preferences.initializeObject();
    // The transparent key colour is shown as its non-transparent counterpart, never as the key
    // itself.
    preferences.setForegroundColor(modColor::transparentKeyColor());
    preferences.setBackgroundColor(vlm::rgb(1, 2, 3));
    preferences.setHintWindowVisibililty(false);
    preferences.setGridStyle(2);
    preferences.setFillStyle(3);
    preferences.setShapeStyle(1);
    w.resetUIAccordingToPreferences(preferences);
    EXPECT_EQ(w.picForegroundColor()->color(),
              modColor::getNonTransparentColor(modColor::transparentKeyColor()));
    EXPECT_NE(w.picForegroundColor()->color(), modColor::transparentKeyColor());
    EXPECT_EQ(w.picBackgroundColor()->color(), vlm::rgb(1, 2, 3));
    EXPECT_TRUE(w.findChild<QWidget *>(QStringLiteral("picHint"))->isHidden());
    EXPECT_FALSE(w.actionRegistry().action(QStringLiteral("mnuShowHintWindow"))->isChecked());
    EXPECT_EQ(modGrid::rememberedGridStyle(), 2);
    const vlm::ActionRegistry &registry = w.actionRegistry();
    EXPECT_EQ(registry.button(Toolbar::ToolBoxProperties, "FILL STYLE")->property("pictureKey"),
              "FILL VERTICAL");
    EXPECT_EQ(registry.button(Toolbar::ShapeTypes, "SHAPE TYPE")->property("pictureKey"), "BORDER FILLED");
    // The second reset shows the hint pane again and ticks the menu entry, so both follow the
    // preference in either direction.
    preferences.setHintWindowVisibililty(true);
    w.resetUIAccordingToPreferences(preferences);
    EXPECT_FALSE(w.findChild<QWidget *>(QStringLiteral("picHint"))->isHidden());
    EXPECT_TRUE(w.actionRegistry().action(QStringLiteral("mnuShowHintWindow"))->isChecked());
}

// Each colour box opens the chooser on its current colour. The answers queued below are used in
// order, one per opening, and are stored in the preferences and shown in the box.
TEST_F(ToolPalettes, TheColourBoxesOpenTheColourChooserOnTheirColours)
{
    frmMain &w = loadedWindow();
    ASSERT_TRUE(openDocument(DocumentType::BusinessCard));
    clsPreferences &preferences = getApplicationPreferences();
    vlm::test::colorChooser().clear();
    w.picForegroundColor()->setColor(vlm::rgb(10, 20, 30));
    w.picBackgroundColor()->setColor(vlm::rgb(40, 50, 60));
    vlm::test::colorChooser().answer(vlm::rgb(200, 0, 0));
    vlm::test::colorChooser().answer(vlm::rgb(0, 0, 200));
    QTest::mouseClick(w.picForegroundColor(), Qt::LeftButton);
    QTest::mouseClick(w.picBackgroundColor(), Qt::LeftButton);
    EXPECT_EQ(vlm::test::colorChooser().shown(), (std::vector{vlm::rgb(10, 20, 30), vlm::rgb(40, 50, 60)}));
    EXPECT_EQ(preferences.getForegroundColor(), vlm::rgb(200, 0, 0));
    EXPECT_EQ(preferences.getBackgroundColor(), vlm::rgb(0, 0, 200));
    EXPECT_EQ(w.picForegroundColor()->color(), vlm::rgb(200, 0, 0));
    // Cancelled: the colour stays.
    QTest::mouseClick(w.picForegroundColor(), Qt::LeftButton);
    EXPECT_EQ(preferences.getForegroundColor(), vlm::rgb(200, 0, 0));
}

TEST_F(ToolPalettes, InPaintModeAPaletteButtonFirstEndsTheSelection)
{
    // Records the current tool at each end of the selection.
    struct RecordingSelection final : vlm::SelectionTool {
        void selection(frmVLDoc &, vlm::ToolPhase, int, QPoint) override {}
        void selectorMouseDown(frmVLDoc &, int32_t, QPoint) override {}
        void resetSelection(frmVLDoc &) override { toolsAtReset.append(vlm::toolPalette().currentTool()); }
        void keyDown(frmVLDoc &, int, int) override {}
        void keyUp(frmVLDoc &, int, int) override {}
        QList<int32_t> toolsAtReset;
    } selection;
    fakes.install(vlm::services::selectionTool, &selection);
    frmMain &w = loadedWindow();
    frmVLDoc *card = openDocument(DocumentType::BusinessCard);
    ASSERT_TRUE(card);
    auto object = std::make_shared<clsObject>();
    // A selected object on the current layer gives the selection something to end.
    object->setSelected(true);
    ASSERT_TRUE(card->getDocLayers().getCurrentLayer()->addObjectToLayer(1, object));
    // In object mode the selection ends with the new tool chosen.
    click(w, Toolbar::ToolBoxObjects, "LINE");
    EXPECT_EQ(selection.toolsAtReset.value(0), ToolNumber::Line);
    // In paint mode it ends before the tool changes.
    selection.toolsAtReset.clear();
    vlm::toolPalette().setMode(LayerDrawMode::Paint);
    click(w, Toolbar::ToolBoxObjects, "ZOOM");
    // Still Line and not Zoom: in paint mode the selection ended before the tool changed.
    EXPECT_EQ(selection.toolsAtReset.value(0), ToolNumber::Line);
}

TEST_F(ToolPalettes, TheSwapExchangesTheColoursSafeFromTheKey)
{
    const int savedDepth = vlm::Display::bitsPerPixel();
    struct Case {
        int depth;
        vlm::Color background; // black after the swap
    };
    // At depth 24 the background after the swap is black. At depth 16 it is rgb(16, 0, 0), with
    // the transparent colours set up again for each depth.
    for (const Case c : {Case{24, vlm::Black}, Case{16, vlm::rgb(16, 0, 0)}}) {
        SCOPED_TRACE(c.depth);
        vlm::Display::setBitsPerPixel(c.depth);
        // Re-run after each change of depth so that the transparent colours match it; the same is
        // done at the end when the depth is restored.
        modColor::initializeTransparentColors();
        frmMain &w = loadedWindow();
        clsPreferences &preferences = getApplicationPreferences();
        w.picForegroundColor()->setColor(vlm::Black);
        w.picBackgroundColor()->setColor(vlm::White);
        ASSERT_TRUE(openDocument(DocumentType::BusinessCard));
        auto *swap = w.picObjectAdd()->findChild<QToolButton *>(QStringLiteral("imgSwap"));
        ASSERT_TRUE(swap);
        QTest::mouseClick(swap, Qt::LeftButton);
        EXPECT_EQ(preferences.getForegroundColor(), vlm::White);
        EXPECT_EQ(preferences.getBackgroundColor(), c.background);
        EXPECT_EQ(w.picBackgroundColor()->color(), c.background);
        // The open documents are deleted so that the next case starts without one.
        for (frmVLDoc *open : modDocumentManagement::documentWindows())
            delete open;
    }
    vlm::Display::setBitsPerPixel(savedDepth);
    modColor::initializeTransparentColors();
}

// The clip-art tool needs its folder. When the folder cannot be made, a message naming the add-ons
// is shown and the tool falls back to object selection, or to area selection on a paint layer.
TEST_F(ToolPalettes, WithoutAClipArtFolderTheMessageNamesTheAddOns)
{
    frmMain &w = loadedWindow();
    frmVLDoc *card = openDocument(DocumentType::BusinessCard);
    ASSERT_TRUE(card);
    // A file where the folder would be: it cannot be made.
    write(vlm::Paths::clipartFolder(), "not a folder");
    click(w, Toolbar::ToolBoxObjects, "CLIP ART");
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_EQ(
        messages().shown()[0].text,
        "Cliparts for Vellumo are currently not installed on your system.\r\nIf you would like to obtain "
        "Vellumo cliparts, please download and install Vellumo Add-Ons package from "
            + vlm::addOnsAddress() + ".");
    EXPECT_EQ(vlm::toolPalette().currentTool(), ToolNumber::ObjectSelection);
    // On a paint layer the area selection instead.
    messages().clear();
    card->getDocLayers().getCurrentLayer()->setDrawMode(LayerDrawMode::Paint);
    // Called directly with the document, not through a palette click.
    modToolboxImageControl::selectClipArtTool(card);
    EXPECT_EQ(messages().shown().size(), 1u);
    EXPECT_EQ(vlm::toolPalette().currentTool(), ToolNumber::AreaSelection);
    card->getDocLayers().getCurrentLayer()->setDrawMode(LayerDrawMode::Object);
    messages().clear();
    // With the folder there the tool is chosen.
    QFile::remove(vlm::Paths::clipartFolder());
    click(w, Toolbar::ToolBoxObjects, "CLIP ART");
    EXPECT_EQ(vlm::toolPalette().currentTool(), ToolNumber::ClipArt);
    EXPECT_TRUE(messages().shown().empty());
}

// Without an open document, a palette click leaves the tool at object selection.
TEST_F(ToolPalettes, PaletteClicksNeedADocument)
{
    frmMain &w = loadedWindow();
    click(w, Toolbar::ToolBoxObjects, "RECTANGLE");
    EXPECT_EQ(vlm::toolPalette().currentTool(), ToolNumber::ObjectSelection);
}

// Each palette button shows a hint whose title is its name spelled out letter by letter, followed
// by three newlines. The fill-color button's title is Bucket Fill, and the database tools are
// titled DB.
TEST_F(ToolPalettes, EveryPaletteButtonShowsItsHint)
{
    frmMain &w = loadedWindow();
    frmVLDoc *card = openDocument(DocumentType::BusinessCard);
    ASSERT_TRUE(card);
    const struct {
        const char *toolbar, *key, *title;
    } cases[] = {
        {Toolbar::ToolBoxObjects, "OBJECT SELECTION", "O B J E C T   S E L E C T I O N"},
        {Toolbar::ToolBoxObjects, "AREA SELECTION", "A R E A   S E L E C T I O N"},
        {Toolbar::ToolBoxObjects, "LINE", "L I N E"},
        {Toolbar::ToolBoxObjects, "RECTANGLE", "R E C T A N G L E"},
        {Toolbar::ToolBoxObjects, "ELLIPSE", "E L L I P S E"},
        {Toolbar::ToolBoxObjects, "BRUSH", "B R U S H"},
        {Toolbar::ToolBoxObjects, "ERASER", "E R A S E R"},
        {Toolbar::ToolBoxObjects, "TEXT", "T E X T"},
        {Toolbar::ToolBoxObjects, "ZOOM", "Z O O M"},
        {Toolbar::ToolBoxObjects, "GRADIENT", "G R A D I E N T"},
        {Toolbar::ToolBoxObjects, "FILL COLOR", "B U C K E T   F I L L"},
        {Toolbar::ToolBoxObjects, "IMAGE", "I M A G E"},
        {Toolbar::ToolBoxObjects, "CLIP ART", "C L I P A R T"},
        {Toolbar::ProfessionalTools, "DATABASE FIELD", "D B   F I E L D"},
        {Toolbar::ProfessionalTools, "BARCODE", "B A R C O D E"},
        {Toolbar::ProfessionalTools, "AUTONUMBER", "A U T O   N U M B E R"},
        {Toolbar::ProfessionalTools, "DATABASE IMAGE", "D B   P I C T U R E"},
        {Toolbar::ToolMode, "PAINT MODE", "P A I N T   M O D E"},
        {Toolbar::ToolMode, "OBJECT MODE", "O B J E C T   M O D E"},
        {Toolbar::ToolBoxProperties, "GRADIENT", "G R A D I E N T   T Y P E"},
        {Toolbar::ToolBoxProperties, "FILL STYLE", "F I L L   S T Y L E"},
        {Toolbar::ToolBoxProperties, "BORDER STYLE", "B O R D E R   S T Y L E"},
        {Toolbar::ToolBoxProperties, "BORDER WIDTH", "B O R D E R   W I D T H"},
        {Toolbar::ToolBoxProperties, "LINE STYLE", "L I N E   S T Y L E"},
        {Toolbar::ToolBoxProperties, "LINE WIDTH", "L I N E   W I D T H"},
        {Toolbar::ToolBoxProperties, "BRUSH SIZE", "B R U S H   S I Z E"},
        {Toolbar::ToolBoxProperties, "ERASER SIZE", "E R A S E R   S I Z E"},
        {Toolbar::ShapeTypes, "SHAPE TYPE", "S H A P E   T Y P E"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        // Cleared first so the check sees only this button's hint.
        w.setHintText(QString());
        QAction *button = w.actionRegistry().button(QLatin1String(c.toolbar), QLatin1String(c.key));
        ASSERT_TRUE(button);
        button->setEnabled(true); // every kind of button, whatever the tool leaves enabled
        button->trigger();
        EXPECT_TRUE(w.hintText().startsWith(QLatin1String(c.title) + QStringLiteral("\n\n\n")))
            << w.hintText().left(40).toStdString();
        // Style buttons open a picker; it is closed so that it does not catch the next button's
        // events.
        if (vlm::StylePicker *picker = w.stylePicker())
            picker->close();
        messages().clear(); // the clip-art tool may say where clip art can be had
    }
    // On a paint layer the object-selection button selects areas.
    card->getDocLayers().getCurrentLayer()->setDrawMode(LayerDrawMode::Paint);
    w.actionRegistry()
        .button(QLatin1String(Toolbar::ToolBoxObjects), QStringLiteral("OBJECT SELECTION"))
        ->trigger();
    EXPECT_TRUE(w.hintText().startsWith(QStringLiteral("A R E A   S E L E C T I O N")));
    // The menus choose their tools without a hint.
    card->getDocLayers().getCurrentLayer()->setDrawMode(LayerDrawMode::Object);
    w.setHintText(QString());
    w.actionRegistry().action(QStringLiteral("ObjectsLine"))->trigger();
    EXPECT_EQ(vlm::toolPalette().currentTool(), ToolNumber::Line);
    EXPECT_TRUE(w.hintText().isEmpty());
}

// unbrokenTitle joins the letters of each title word with non-breaking spaces, keeps the triple
// spaces between words and leaves the text after the title alone. Outer spaces stay: " A B "
// becomes " A", nbsp, "B ".
TEST(HintTitles, TheLettersOfATitleWordStayTogether)
{
    const QString nbsp(QChar::Nbsp);
    const std::pair<QString, QString> cases[] = {
        {"A R E A   S E L E C T I O N\n\n\n- one two",
         "A" + nbsp + "R" + nbsp + "E" + nbsp + "A   S" + nbsp + "E" + nbsp + "L" + nbsp + "E" + nbsp + "C"
             + nbsp + "T" + nbsp + "I" + nbsp + "O" + nbsp + "N\n\n\n- one two"},
        {"Z O O M", "Z" + nbsp + "O" + nbsp + "O" + nbsp + "M"},
        {"", ""},
        {" A B ", " A" + nbsp + "B "},
    };
    for (const auto &[text, unbroken] : cases)
        EXPECT_EQ(modHint::unbrokenTitle(text), unbroken) << text.toStdString();
}

// In the narrow hint pane a title wraps only at the triple spaces between its words.
TEST_F(ToolPalettes, AHintTitleBreaksInTheNarrowPaneOnlyBetweenWords)
{
    frmMain &w = loadedWindow();
    ASSERT_TRUE(openDocument(DocumentType::BusinessCard));
    auto *pane = w.findChild<QTextEdit *>(QStringLiteral("txtHint"));
    ASSERT_TRUE(pane && pane->isVisible());
    for (const char *name : {"ObjectSelection", "AreaSelection", "DocumentSettings", "HighlightLayer"}) {
        SCOPED_TRACE(name);
        modHint::showNamedHint(QLatin1String(name));
        EXPECT_TRUE(w.hintText().startsWith(modHint::hintText(QLatin1String(name)).left(10)));
        const QTextBlock title = pane->document()->firstBlock();
        // Forces the title block to be laid out at the pane's width before its lines are read.
        pane->document()->documentLayout()->blockBoundingRect(title); // laid out at the pane's width
        QTextLayout *layout = title.layout();
        ASSERT_TRUE(layout);
        const QString text = title.text();
        ASSERT_GT(layout->lineCount(), 1) << "the pane is wide enough for the whole title";
        for (int i = 1; i < layout->lineCount(); ++i) {
            const int start = layout->lineAt(i).textStart();
            // Each line after the first must start right after three spaces, meaning at a word
            // boundary.
            EXPECT_TRUE(text.mid(start - 3, 3) == "   ") << "a line starts inside a word at " << start;
        }
    }
}

// Switching mode with EditDrawMode replaces the tool's hint with the new mode's hint, in both
// directions.
TEST_F(ToolPalettes, ASwitchOfModeShowsTheModesHintInPlaceOfTheToolsHint)
{
    frmMain &w = loadedWindow();
    ASSERT_TRUE(openDocument(DocumentType::BusinessCard));
    w.actionRegistry().button(QLatin1String(Toolbar::ToolBoxObjects), QStringLiteral("TEXT"))->trigger();
    ASSERT_TRUE(w.hintText().startsWith(QStringLiteral("T E X T\n")));
    w.actionRegistry().action(QStringLiteral("EditDrawMode"))->trigger(); // Ctrl+M
    ASSERT_TRUE(vlm::toolPalette().isPaintMode());
    EXPECT_TRUE(w.hintText().startsWith(QStringLiteral("P A I N T   M O D E\n")))
        << w.hintText().left(20).toStdString();
    w.actionRegistry().button(QLatin1String(Toolbar::ToolBoxObjects), QStringLiteral("BRUSH"))->trigger();
    ASSERT_TRUE(w.hintText().startsWith(QStringLiteral("B R U S H\n")));
    w.actionRegistry().action(QStringLiteral("EditDrawMode"))->trigger();
    ASSERT_FALSE(vlm::toolPalette().isPaintMode());
    EXPECT_TRUE(w.hintText().startsWith(QStringLiteral("O B J E C T   M O D E\n")));
}

} // namespace
