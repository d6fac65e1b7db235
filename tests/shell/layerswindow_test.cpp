// The layers window, headless, through its widgets: its toolbars' states,
// the Objects page's messages, the opacity box, visibility clicks (a layer
// saved hidden shown again), the object rows' selection, a line's ends, and
// Delete and double clicks in the grids.

#include "tests/shell/paintfixture.h"

#include "common/modConversion.h"
#include "document/clsDocument.h"
#include "document/objects/clsLine.h"
#include "editor/modFileOpen.h"
#include "editor/modFileSave.h"
#include "editor/objectcreators.h"
#include "platform/picturebox.h"
#include "shell/frmLayers.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTableWidget>
#include <QAccessible>
#include <QSet>
#include <QToolButton>
#include <QTest>

#include <algorithm>

namespace {

using vlm::test::messages;

// Each test opens the layers window through the main window's "LayerWindow" action and closes it
// in tear-down; the helpers find its widgets by object name.
class LayersWindow : public vlm::test::PaintFixture {
protected:
    void SetUp() override
    {
        PaintFixture::SetUp();
        action("LayerWindow")->trigger();
        window = frmLayers::instance();
        // A failed assertion here stops the test before its body, so window is never null inside a
        // test.
        ASSERT_TRUE(window);
    }
    void TearDown() override
    {
        frmLayers::closeLayers();
        PaintFixture::TearDown();
    }
    template <typename T> T *child(const char *name) { return window->findChild<T *>(QLatin1String(name)); }
    QTableView *grid(const char *name) { return child<QTableView>(name); }
    // clickRow clicks the centre of the cell's rectangle on the viewport, with optional modifiers,
    // as a mouse click would.
    void clickRow(const char *name, int row, int column, Qt::KeyboardModifiers modifiers = {})
    {
        QTableView *view = grid(name);
        const QRect cell = view->visualRect(view->model()->index(row, column));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, cell.center());
    }
    QString cell(const char *name, int row, int column)
    {
        QTableWidgetItem *item = child<QTableWidget>(name)->item(row, column);
        // A cell with no item reads as an empty string instead of being dereferenced.
        return item ? item->text() : QString();
    }
    // A rectangle, and a line, added to the current layer as the tools do.
    void addRectangle(int left)
    {
        // Each rectangle is 40 by 30 at (left, 10), so the different lefts keep the shapes apart.
        const std::shared_ptr<vlm::DrawingObject> data = vlm::ObjectFactory::create(ObjectType::Rectangle);
        auto *box = dynamic_cast<vlm::BoxShape *>(data.get());
        box->setLeft(left);
        box->setTop(10);
        box->setWidth(40);
        box->setHeight(30);
        vlm::ToolCreators(*doc).addObjectToDocument(ObjectType::Rectangle, *box);
    }
    // The flags follow the collection's order from index 1, which is also the order of the object
    // grid's rows.
    std::vector<bool> selected()
    {
        std::vector<bool> flags;
        const clsCollObj &objects = *current().getObjects();
        for (int32_t i = 1; i <= objects.getNumberOfObjects(); ++i)
            flags.push_back(objects.getObjectItem(i)->isSelected());
        return flags;
    }
    int32_t activePosition() { return current().getObjects()->getActiveObjectIndex(); }

    frmLayers *window = nullptr;
};

// The layers' and the objects' order buttons carry the same tooltips, but
// a screen reader hears what each moves: no two buttons share a name.
TEST_F(LayersWindow, EveryButtonHasANameOfItsOwn)
{
    QStringList names;
    // Only buttons with a default action are counted, and each name is the one the accessibility
    // interface gives a screen reader.
    for (QToolButton *button : window->findChildren<QToolButton *>())
        if (button->defaultAction())
            names.append(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name));
    const QString heard = names.join(", ");
    // The set is as large as the list only when no name repeats; the joined names are printed on
    // failure.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << heard.toStdString();
    for (const char *name :
         {"Send Layer To Back", "Bring Layer To Front", "Send Object To Back", "Bring Object To Front"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name << ": " << heard.toStdString();
}

TEST_F(LayersWindow, OneLayerLeavesOnlyAddingAndThePreviewOn)
{
    EXPECT_TRUE(action("LayerWindow")->isChecked());
    EXPECT_EQ(window->windowTitle(), "Layers of " + doc->caption());
    // With a single layer, deleting and every reordering button must be disabled.
    for (const char *key : {"DELETE", "SEND TO BACK", "LOWER LAYER", "BRING TO FRONT", "RAISE LAYER"})
        EXPECT_FALSE(window->layerButton(QLatin1String(key))->isEnabled()) << key;
    for (const char *key : {"ADD", "ADD PAINT", "LAYER PICTURE"})
        EXPECT_TRUE(window->layerButton(QLatin1String(key))->isEnabled()) << key;
    EXPECT_EQ(cell("grdLayerUtility", 1, 0), "Name:");
    EXPECT_EQ(cell("grdLayerUtility", 1, 1), doc->caption());
    // The toolbar's Add button adds a layer, and the window follows.
    window->layerButton("ADD")->trigger();
    // The layer grid has one row per layer.
    EXPECT_EQ(grid("grdLayerList")->model()->rowCount(), 2);
    EXPECT_TRUE(window->layerButton("DELETE")->isEnabled());
    EXPECT_TRUE(window->layerButton("LOWER LAYER")->isEnabled());
    // Raise stays disabled because the new layer is current and already on top.
    EXPECT_FALSE(window->layerButton("RAISE LAYER")->isEnabled());
    // Triggering the checked action again closes the window and unchecks the action.
    action("LayerWindow")->trigger();
    EXPECT_EQ(frmLayers::instance(), nullptr);
    EXPECT_FALSE(action("LayerWindow")->isChecked());
}

TEST_F(LayersWindow, TheDocumentsSizeIsShownAsTheDimensionBarShowsLengths)
{
    // 788 x 600 dots at 300 dpi: 2.62666... x 2 inches.
    clsPageSettings settings = doc->getPageSettings();
    settings.setDocumentDimensions(modConversion::Pixels, 788, 600, 300);
    settings.setDisplayScaleMode(modConversion::Inches);
    doc->assignPageSettings(&settings);
    window->enableDisableControls(doc);
    // Height 600 / 300 = 2 shows as "2.0 inch"; width 788 / 300 = 2.6266... is rounded to two
    // places, "2.63 inch".
    EXPECT_EQ(cell("grdLayerUtility", 2, 1), "2.0 inch");
    EXPECT_EQ(cell("grdLayerUtility", 3, 1), "2.63 inch");
    settings.setDisplayScaleMode(modConversion::Pixels);
    doc->assignPageSettings(&settings);
    window->enableDisableControls(doc);
    // In pixel mode the width shows as a whole number.
    EXPECT_EQ(cell("grdLayerUtility", 3, 1), "788 pixel");
}

TEST_F(LayersWindow, TheObjectsPageSaysWhyItListsNothing)
{
    auto *message = child<QLabel>("lblObjectMessage");
    EXPECT_EQ(message->text(), "No objects present in layer \"Layer 1\".");
    // An object layer with no objects shows the message and hides the object grid.
    EXPECT_FALSE(message->isHidden());
    EXPECT_TRUE(grid("grdObjects")->isHidden());
    enterPaintMode();
    EXPECT_EQ(message->text(), "Editable objects are not available for a paint layer.");
    // Back in draw mode, adding one rectangle hides the message and shows the grid.
    action("EditDrawMode")->trigger();
    addRectangle(10);
    EXPECT_TRUE(message->isHidden());
    EXPECT_FALSE(grid("grdObjects")->isHidden());
    // Column 1 of a row names the object's kind.
    EXPECT_EQ(grid("grdObjects")->model()->index(0, 1).data().toString(), "rectangle");
}

TEST_F(LayersWindow, TheOpacityBoxTakes250As100)
{
    modLayerManagement::setLayerOpacity(doc, 50);
    main->refreshControls(doc);
    auto *box = child<QLineEdit>("txtOpacityVal");
    EXPECT_EQ(box->text(), "50");
    box->setFocus();
    box->selectAll();
    // The typed 250 stays in the box until Return, which turns it into 100 and passes it to the
    // layer and the slider.
    QTest::keyClicks(box, "250");
    EXPECT_EQ(box->text(), "250");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text(), "100");
    EXPECT_EQ(current().getOpacity(), 100);
    EXPECT_EQ(child<QSlider>("sldOpacity")->value(), 100);
    // Letters are not typed; the slider takes Left and Right only.
    QTest::keyClicks(box, "ab");
    EXPECT_EQ(box->text(), "100");
    auto *slider = child<QSlider>("sldOpacity");
    slider->setFocus();
    // Two Left presses take the slider from 100 to 98; PageDown leaves it there, and the box and
    // the layer follow without a step.
    QTest::keyClick(slider, Qt::Key_Left);
    QTest::keyClick(slider, Qt::Key_Left);
    QTest::keyClick(slider, Qt::Key_PageDown);
    EXPECT_EQ(slider->value(), 98);
    EXPECT_EQ(box->text(), "98");
    EXPECT_EQ(current().getOpacity(), 98);
    EXPECT_EQ(steps(), 0);
}

TEST_F(LayersWindow, ClickingALayerMakesItCurrentAndTheFirstColumnHidesIt)
{
    window->layerButton("ADD")->trigger();
    ASSERT_EQ(layers().getCurrentLayerIndex(), 1);
    // The visibility cell of the layer below, which is not current.
    clickRow("grdLayerList", 1, 0);
    EXPECT_FALSE(layers().getLayerItem(2)->isVisible());
    EXPECT_EQ(layers().getCurrentLayerIndex(), 1);
    // A hidden layer's visibility cell has no decoration.
    EXPECT_TRUE(grid("grdLayerList")->model()->index(1, 0).data(Qt::DecorationRole).isNull());
    clickRow("grdLayerList", 1, 0);
    EXPECT_TRUE(layers().getLayerItem(2)->isVisible());
    // Its name makes it current, and a double click there renames it.
    messages().inputAnswer("Back");
    // A single click on the name makes the layer current; the double click then prompts for a
    // name, answered with "Back".
    clickRow("grdLayerList", 1, 1);
    EXPECT_EQ(layers().getCurrentLayerIndex(), 2);
    QTableView *view = grid("grdLayerList");
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                       view->visualRect(view->model()->index(1, 1)).center());
    EXPECT_EQ(layers().getLayerItem(2)->getLayerName(), "Back");
    EXPECT_EQ(view->model()->index(1, 1).data().toString(), "Back");
}

// How much of the picture is the brush's red; with `blended`, red mixed
// with white too, as a canvas shrunk below 100 % shows it.
int redPixels(const QImage &picture, bool blended = false)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // With blended, a pixel counts when red exceeds both green and blue by at least 60, so
            // (255, 128, 128) counts and white does not; otherwise only exact 0xFF0000 counts,
            // ignoring alpha.
            count += blended ? qRed(pixel) - std::max(qGreen(pixel), qBlue(pixel)) >= 60
                             : (pixel & 0xFFFFFF) == 0xFF0000;
        }
    return count;
}

TEST_F(LayersWindow, APaintLayerSavedHiddenShowsItsPaintingWhenShownAgain)
{
    // Two paint layers, the second (on top) painted and then hidden.
    enterPaintMode();
    // The added paint layer gives three layers, and it goes to index 1, the top.
    action("LayersAddPaintLayer")->trigger();
    ASSERT_EQ(layers().getNumberOfLayers(), 3);
    ASSERT_EQ(current().getDrawMode(), LayerDrawMode::Paint);
    useTool(ToolNumber::Brush);
    drag({{20, 40}, {120, 40}});
    ASSERT_GT(redPixels(current().getPaintPicture()), 0);
    // Clicking row 0 in column 0 hides the top layer, the one holding the stroke.
    clickRow("grdLayerList", 0, 0);
    ASSERT_FALSE(layers().getLayerItem(1)->isVisible());
    const QString saved = folder.file(QStringLiteral("hidden.vlm"));
    ASSERT_TRUE(modFileSave::writeDocumentFile(doc, saved));
    // The copy is opened as a second document, so the one being edited stays open.
    const QString copy = folder.file(QStringLiteral("hidden copy.vlm"));
    ASSERT_TRUE(QFile::copy(saved, copy));

    frmVLDoc *opened = modFileOpen::openDocument(copy);
    ASSERT_NE(opened, nullptr);
    // refreshControls points the layers window at the opened document, so grid row 0 is its hidden
    // layer.
    main->refreshControls(opened);
    const clsCollLayers::Layer hidden = opened->getDocLayers().getLayerItem(1);
    ASSERT_FALSE(hidden->isVisible());
    ASSERT_GT(redPixels(hidden->getPaintPicture()), 0) << "the file holds the painting";
    // While the layer is hidden, no red reaches the canvas, even counted with blending.
    EXPECT_EQ(redPixels(opened->picDoc()->box().image(), true), 0);

    ASSERT_TRUE(grid("grdLayerList")->model()->index(0, 0).data(Qt::DecorationRole).isNull());
    clickRow("grdLayerList", 0, 0);
    ASSERT_TRUE(hidden->isVisible());
    // Blending is counted because the canvas may be shown below 100 %, which mixes the red with
    // white.
    EXPECT_GT(redPixels(opened->picDoc()->box().image(), true), 0) << "the canvas";
    vlm::PictureBox render;
    ASSERT_TRUE(opened->getDocumentData()->generateFullSizeDocumentPicture(render));
    // The full-size render must hold exactly as many red pixels as the layer's own painting.
    EXPECT_EQ(redPixels(render.image()), redPixels(hidden->getPaintPicture())) << "the render";
}

TEST_F(LayersWindow, TheFirstColumnsHoldTheirHeadersAtEveryFill)
{
    QTableView *layerGrid = grid("grdLayerList");
    QTableView *objectGrid = grid("grdObjects");
    // As wide as the header's text and the cells need, at the first fill,
    // after a visibility click and after a layer is added.
    std::vector<QTableView *> grids = {layerGrid};
    const auto check = [&](const char *when) {
        SCOPED_TRACE(when);
        for (QTableView *view : grids) {
            // needed is the larger of what the header text and the column's cells ask for.
            const int needed = std::max(view->horizontalHeader()->sectionSizeHint(0),
                                        static_cast<const QAbstractItemView *>(view)->sizeHintForColumn(0));
            EXPECT_GE(view->columnWidth(0), needed) << view->objectName().toStdString();
            // The first column must also be at least a seventh of the layer grid's width, or a
            // quarter of the object grid's.
            EXPECT_GE(view->columnWidth(0), view->width() / (view == layerGrid ? 7 : 4));
        }
    };
    check("first fill");
    addRectangle(10);
    // The object grid is checked only from the moment it has a row to measure.
    grids.push_back(objectGrid);
    check("an object added");
    clickRow("grdLayerList", 0, 0);
    ASSERT_FALSE(current().isVisible());
    check("visibility click");
    window->layerButton("ADD")->trigger();
    check("a second layer");
}

TEST_F(LayersWindow, ARightClickInTheLayerGridPopsUpTheLayersMenu)
{
    QTableView *view = grid("grdLayerList");
    QTest::mouseClick(view->viewport(), Qt::RightButton, {},
                      view->visualRect(view->model()->index(0, 1)).center());
    // The right click must leave the layers menu, "mnuLayerS", as the active popup; it is closed
    // so the popup does not stay open.
    QWidget *popup = QApplication::activePopupWidget();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->objectName(), "mnuLayerS");
    popup->close();
}

TEST_F(LayersWindow, ObjectRowsSelectAsTheKeysSay)
{
    addRectangle(10);
    addRectangle(100);
    addRectangle(200);
    // An unselected row selects only its object.
    clickRow("grdObjects", 1, 1);
    EXPECT_EQ(selected(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(activePosition(), 2);
    // Shift adds the clicked row's object and makes it active.
    clickRow("grdObjects", 2, 1, Qt::ShiftModifier);
    EXPECT_EQ(selected(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(activePosition(), 3);
    // A selected row keeps the others and becomes active.
    clickRow("grdObjects", 1, 1);
    EXPECT_EQ(selected(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(activePosition(), 2);
    // Ctrl on the active object unselects it; the front-most selected one
    // left becomes active.
    clickRow("grdObjects", 1, 1, Qt::ControlModifier);
    EXPECT_EQ(selected(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(activePosition(), 3);
    // The active object's row is drawn in blue, and editing stays enabled for it.
    EXPECT_EQ(grid("grdObjects")->model()->index(2, 1).data(Qt::ForegroundRole).value<QColor>(),
              QColor(0, 0, 255));
    EXPECT_TRUE(window->objectButton("EDIT")->isEnabled());
    // On a hidden layer a click does nothing.
    current().setVisible(false);
    clickRow("grdObjects", 0, 1);
    EXPECT_EQ(selected(), (std::vector<bool>{false, false, true}));
}

TEST_F(LayersWindow, ASelectedLineShowsItsEndsInDots)
{
    // The display mode is set to centimetres, yet the line's ends are expected in pixels.
    doc->getPageSettings().setDisplayScaleMode(modConversion::Centimetres);
    clsLine line;
    line.setX1(10);
    line.setY1(20);
    line.setX2(300);
    line.setY2(40);
    vlm::ToolCreators(*doc).addObjectToDocument(ObjectType::Line, line);
    clickRow("grdObjects", 0, 1);
    const QStringList expected = {"X1:", "10 pixel",  "Y1:", "20 pixel",
                                  "X2:", "300 pixel", "Y2:", "40 pixel"};
    QStringList shown;
    // Rows 1 to 4 of the utility grid hold a label in column 0 and a value in column 1.
    for (int row = 1; row <= 4; ++row)
        shown << cell("grdObjectsUtility", row, 0) << cell("grdObjectsUtility", row, 1);
    EXPECT_EQ(shown, expected);
}

TEST_F(LayersWindow, DeleteInTheLayerGridDeletesOneLayerOnce)
{
    window->layerButton("ADD")->trigger();
    window->layerButton("ADD")->trigger();
    ASSERT_EQ(layers().getNumberOfLayers(), 3);
    QTableView *view = grid("grdLayerList");
    view->setFocus();
    // One Delete press removes exactly one layer: three steps, the two adds and the delete.
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(layers().getNumberOfLayers(), 2);
    EXPECT_EQ(steps(), 3);
}

} // namespace
