// Paint and object mode and the paint tools, through the main window and
// real mouse events on the canvas: the mode switch and the tools it
// leaves, brush and eraser strokes, the bucket fill, the colour picker and
// the lifting of a selected area.

#include "tests/shell/paintfixture.h"

#include "common/colorswatch.h"
#include "document/objects/clsImage.h"
#include "editor/objectcreators.h"
#include "editor/paintselection.h"

#include <QLabel>

namespace {

using vlm::test::Blue;
using vlm::test::Red;
namespace Toolbar = vlm::Toolbar;

using PaintTools = vlm::test::PaintFixture;

// ---- modes -----------------------------------------------------------------------

TEST_F(PaintTools, PaintModeOnObjectLayersAddsAPaintLayerOnTopAsOneStep)
{
    // ASSERT stops the test unless the canvas is at 100 %, because every point below is taken as
    // both a canvas pixel and a document dot.
    ASSERT_EQ(canvas().box().width(), doc->getDocWidth()); // 100 %: canvas pixels are dots
    EXPECT_EQ(action("EditDrawMode")->text(), "Switch to Paint &Mode");
    enterPaintMode();
    // The card opens with one object layer. Paint mode adds a second, and it becomes current at
    // index 1, the top one.
    ASSERT_EQ(layers().getNumberOfLayers(), 2);
    EXPECT_EQ(layers().getCurrentLayerIndex(), 1);
    EXPECT_EQ(current().getDrawMode(), LayerDrawMode::Paint);
    EXPECT_EQ(current().getLayerName(), "Layer 2");
    // Adding the layer and switching its mode are recorded together as a single history step.
    EXPECT_EQ(steps(), 1);
    // The paint picture is sized in dots to the whole page.
    EXPECT_EQ(current().getPaintPicture().size(), QSize(doc->getDocWidth(), doc->getDocHeight()));
    EXPECT_EQ(action("EditDrawMode")->text(), "Switch to Object &Mode");
    EXPECT_EQ(main->findChild<QLabel *>("lblDrawMode")->text(), "Paint");
    EXPECT_TRUE(button(Toolbar::ToolMode, "PAINT MODE")->isChecked());
    EXPECT_FALSE(button(Toolbar::ToolMode, "OBJECT MODE")->isChecked());
    EXPECT_FALSE(button(Toolbar::ToolBoxObjects, "OBJECT SELECTION")->isVisible());
    EXPECT_TRUE(button(Toolbar::ToolBoxObjects, "AREA SELECTION")->isVisible());
    // The paint tools are enabled. Text is disabled both as a toolbar button and as the menu
    // action.
    for (const char *key : {"BRUSH", "ERASER", "FILL COLOR", "AREA SELECTION"})
        EXPECT_TRUE(button(Toolbar::ToolBoxObjects, key)->isEnabled()) << key;
    EXPECT_FALSE(button(Toolbar::ToolBoxObjects, "TEXT")->isEnabled());
    EXPECT_FALSE(action("ObjectsText")->isEnabled());

    // The Edit menu's entry goes back to the object layer, adding nothing.
    action("EditDrawMode")->trigger();
    // Switching back changes the current layer's mode without adding a layer, and steps stays at
    // 1.
    EXPECT_EQ(layers().getNumberOfLayers(), 2);
    EXPECT_EQ(current().getDrawMode(), LayerDrawMode::Object);
    EXPECT_EQ(main->findChild<QLabel *>("lblDrawMode")->text(), "object");
    EXPECT_TRUE(button(Toolbar::ToolBoxObjects, "OBJECT SELECTION")->isVisible());
    EXPECT_FALSE(button(Toolbar::ToolBoxObjects, "BRUSH")->isEnabled());
    EXPECT_EQ(steps(), 1);
}

TEST_F(PaintTools, WithTwoVisiblePaintLayersAndNoneRememberedTheLowerOneBecomesCurrent)
{
    enterPaintMode();
    // A second entry while already in paint mode adds no layer. The two addNewLayer calls below
    // take the count from 2 to 4.
    enterPaintMode();
    modLayerManagement::addNewLayer(doc, LayerDrawMode::Paint, true);
    modLayerManagement::addNewLayer(doc, LayerDrawMode::Object, true);
    // Layer 4 object, 3 paint, 2 paint, 1 object.
    ASSERT_EQ(layers().getNumberOfLayers(), 4);
    // Clearing the remembered paint layer makes the choice fall to the rule the test name states.
    layers().setLatestPaintLayer(nullptr);
    // The current layer is object Layer 4 on top. Of the visible paint layers 3 and 2, the lower
    // one, Layer 2 at index 3, is chosen.
    enterPaintMode();
    EXPECT_EQ(layers().getCurrentLayerIndex(), 3);
    EXPECT_EQ(current().getLayerName(), "Layer 2");
}

TEST_F(PaintTools, EnteringAModeLeavesTheToolsItDoesNotOffer)
{
    // Each case sets a tool, switches mode and checks which tool is current after the switch.
    struct Case {
        int32_t tool;
        int32_t inPaint;  // the tool after entering paint mode
        int32_t inObject; // after entering object mode
    };
    // Where inPaint equals inObject, the tool is kept in both modes (zoom, picker, line). Tools a
    // mode does not offer are replaced: by 2 in paint mode and by 1 in object mode. Fill, brush
    // and eraser keep their own numbers in paint mode, and the object tools keep theirs in object
    // mode.
    const Case cases[] = {
        {ToolNumber::ObjectSelection, 2, 1},
        {ToolNumber::Text, 2, 14},
        {ToolNumber::DatabaseField, 2, 15},
        {ToolNumber::Barcode, 2, 16},
        {ToolNumber::AutoNumber, 2, 17},
        {ToolNumber::DatabasePicture, 2, 18},
        {ToolNumber::AreaSelection, 2, 1},
        {ToolNumber::BucketFill, 7, 1},
        {ToolNumber::Brush, 9, 1},
        {ToolNumber::Eraser, 10, 1},
        {ToolNumber::Zoom, 8, 8},
        {ToolNumber::ColorPicker, 11, 11},
        {ToolNumber::Line, 3, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tool);
        // The row's tool is set again before each switch, so each check starts from that tool
        // rather than from the previous switch's result.
        vlm::toolPalette().setCurrentTool(c.tool);
        modLayerMode::setPaintLayerMode(doc);
        EXPECT_EQ(vlm::toolPalette().currentTool(), c.inPaint);
        vlm::toolPalette().setCurrentTool(c.tool);
        modLayerMode::setObjectLayerMode(doc);
        EXPECT_EQ(vlm::toolPalette().currentTool(), c.inObject);
    }
}

// ---- brush and eraser -------------------------------------------------------------

TEST_F(PaintTools, ALongStrokeIsOneStepWhoseRedrawIsItsBoxOnThePage)
{
    enterPaintMode();
    useTool(ToolNumber::Brush);
    const int before = steps();
    const QImage untouched = current().getPaintPicture();
    QList<QPoint> points;
    // The 101 points run 3 dots apart from x 20 to 320, zig-zagging between y 40 and 42. For
    // example, i = 50 gives (170, 40) and i = 99 gives (317, 42).
    for (int i = 0; i <= 100; ++i)
        points.append(QPoint(20 + i * 3, 40 + (i % 2) * 2));
    // The stroke ends past the page's right edge.
    points.append(QPoint(doc->getDocWidth() + 50, 40));
    drag(points);
    // The whole drag, 102 pointer positions, records exactly one step.
    ASSERT_EQ(steps(), before + 1);
    const QImage painted = current().getPaintPicture();
    // The checks cover the start, the middle, a point on the raised row, and the last page column,
    // reached because the stroke is clipped at the edge rather than dropped.
    for (const QPoint p :
         {QPoint(20, 40), QPoint(170, 40), QPoint(317, 42), QPoint(doc->getDocWidth() - 1, 40)})
        EXPECT_EQ(rgbAt(painted, p), rgbOf(Red)) << p.x();
    // A point 20 dots below a size-4 stroke stays the key colour.
    EXPECT_EQ(rgbAt(painted, QPoint(20, 60)), rgbOf(modColor::transparentKeyColor()));
    EXPECT_EQ(rgbAt(canvas().box().image(), QPoint(170, 40)), rgbOf(Red));
    // The copy that undo keeps was not painted into.
    EXPECT_EQ(rgbAt(untouched, QPoint(170, 40)), rgbOf(modColor::transparentKeyColor()));

    // Item 1 of the backward history is expected to be a ModifyLayer operation, not the layer add
    // recorded on entering paint mode.
    const auto &step = *vlm::editHistory(*doc->getDocumentData())->getBackwardHistory().getItem(1);
    EXPECT_EQ(step.getOperationKind(), EditOperationKind::ModifyLayer);
    const clsUpdateArea area = step.getFreehandUpdateArea(doc->getDocumentData().get());
    // A single tile covers the whole stroke. Its left edge between 10 and 18 leaves room for the
    // brush around x 20, YMax at most 50 bounds the stroke at y 42, and the right edge stops at
    // the page width although the pointer left the page.
    ASSERT_EQ(area.getNumberOfTiles(), 1);
    const clsBoundingBox tile = *area.getTile(1);
    EXPECT_LE(tile.getXMin(), 18);
    EXPECT_GE(tile.getXMin(), 10);
    EXPECT_LE(tile.getYMax(), 50);
    EXPECT_LE(tile.getXMax(), doc->getDocWidth());

    doc->undoLastEdit();
    // Undo puts back the untouched copy, so the stroke's middle is the key colour again.
    EXPECT_EQ(rgbAt(current().getPaintPicture(), QPoint(170, 40)), rgbOf(modColor::transparentKeyColor()));
}

TEST_F(PaintTools, ErasingAPaintLayerShowsTheObjectsBelowAndLeavesKeyPixels)
{
    // A blue rectangle on the object layer, a red stroke over it on the
    // paint layer, then the eraser across both.
    clsCollObj::Object shape = std::make_shared<clsObject>();
    // A blue 200 by 100 rectangle is placed at (100, 100). It is added before paint mode, so it
    // sits on the object layer below the paint layer that paint mode adds.
    const std::shared_ptr<vlm::DrawingObject> data = vlm::ObjectFactory::create(ObjectType::Rectangle);
    auto *box = dynamic_cast<vlm::BoxShape *>(data.get());
    box->setLeft(100);
    box->setTop(100);
    box->setWidth(200);
    box->setHeight(100);
    box->getShapeProperties().setFillColor(Blue);
    box->getShapeProperties().setFillStyle(0);
    box->getShapeProperties().getLineProperties().setLineColor(Blue);
    vlm::ToolCreators(*doc).addObjectToDocument(ObjectType::Rectangle, *box);
    enterPaintMode();
    useTool(ToolNumber::Brush);
    drag({{120, 150}, {280, 150}});
    EXPECT_EQ(rgbAt(canvas().box().image(), QPoint(200, 150)), rgbOf(Red));
    useTool(ToolNumber::Eraser);
    // The eraser spans 110 to 290, wider than the stroke's 120 to 280, so the stroke's middle at
    // (200, 150) is fully erased.
    drag({{110, 150}, {290, 150}});
    EXPECT_EQ(rgbAt(current().getPaintPicture(), QPoint(200, 150)), rgbOf(modColor::transparentKeyColor()));
    // The canvas shows the blue object through the key-coloured paint pixel.
    EXPECT_EQ(rgbAt(canvas().box().image(), QPoint(200, 150)), rgbOf(Blue));
}

TEST_F(PaintTools, AnObjectPlacedOnAPaintLayerSurvivesTheNextStroke)
{
    enterPaintMode();
    const std::shared_ptr<vlm::DrawingObject> data = vlm::ObjectFactory::create(ObjectType::Rectangle);
    auto *box = dynamic_cast<vlm::BoxShape *>(data.get());
    box->setLeft(300);
    box->setTop(300);
    box->setWidth(50);
    box->setHeight(50);
    box->getShapeProperties().setFillColor(Blue);
    box->getShapeProperties().setFillStyle(0);
    box->getShapeProperties().getLineProperties().setLineColor(Blue);
    // Added after entering paint mode, the rectangle goes onto the paint layer; the assertion
    // below expects it drawn into the paint picture.
    vlm::ToolCreators(*doc).addObjectToDocument(ObjectType::Rectangle, *box);
    ASSERT_EQ(rgbAt(current().getPaintPicture(), QPoint(325, 325)), rgbOf(Blue));
    useTool(ToolNumber::Brush);
    drag({{20, 20}, {60, 20}});
    // A later stroke elsewhere leaves the rectangle's pixels in the paint picture.
    EXPECT_EQ(rgbAt(current().getPaintPicture(), QPoint(325, 325)), rgbOf(Blue));
    EXPECT_EQ(rgbAt(current().getPaintPicture(), QPoint(40, 20)), rgbOf(Red));
}

TEST_F(PaintTools, AStrokeCutOffByDeactivationIsFinishedAsOneStep)
{
    enterPaintMode();
    useTool(ToolNumber::Brush);
    const int before = steps();
    // Press and move with no release leave the stroke open.
    mouse(QEvent::MouseButtonPress, {30, 30}, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, {80, 30}, Qt::NoButton, Qt::LeftButton);
    // Deactivating the document finishes the open stroke and records it as one step.
    doc->deactivate();
    EXPECT_EQ(steps(), before + 1);
    EXPECT_EQ(rgbAt(current().getPaintPicture(), QPoint(60, 30)), rgbOf(Red));
    // The release that comes late adds nothing.
    mouse(QEvent::MouseButtonRelease, {80, 30}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(steps(), before + 1);
}

TEST_F(PaintTools, TheBrushOutlineIsACircleOfTheSizeThatFollowsThePointer)
{
    enterPaintMode();
    useTool(ToolNumber::Eraser);
    mouse(QEvent::MouseMove, {100, 80}, Qt::NoButton, Qt::NoButton);
    const vlm::OverlayShape &outline = canvas().shpBrush;
    EXPECT_TRUE(outline.visible);
    EXPECT_TRUE(outline.isOval);
    // The eraser size of 8 from SetUp, centred on (100, 80), gives a box from 100 - 4 = 96 and 80
    // - 4 = 76.
    EXPECT_EQ(outline.box, QRect(96, 76, 8, 8));
    // A pointer off the canvas at x = -5 hides the outline.
    mouse(QEvent::MouseMove, {-5, 80}, Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(outline.visible);
}

// ---- bucket fill and colour picker ----------------------------------------------------

TEST_F(PaintTools, BucketFillFillsTheConnectedRegionOfTheColourWithFourNeighbours)
{
    enterPaintMode();
    // A blue square ring with a blue pixel inside its corner; a key pixel
    // beyond that touches the inside only diagonally.
    QImage picture = current().getPaintPicture().copy();
    // The four edges run from 50 to 60 inclusive, so the inside is 51 to 59 on both axes.
    for (int i = 50; i <= 60; ++i)
        for (const QPoint p : {QPoint(i, 50), QPoint(i, 60), QPoint(50, i), QPoint(60, i)})
            picture.setPixel(p, vlm::toQRgb(Blue) | 0xFF000000u);
    // The picture is set, the layer picture is rebuilt from it, and the window is refreshed, in
    // that order, before the click fills.
    current().setPaintPicture(picture);
    current().recreatePicture(doc->getPageSettings());
    main->refreshControls(doc);
    useTool(ToolNumber::BucketFill);
    const int before = steps();
    click({55, 55});
    EXPECT_EQ(steps(), before + 1);
    const QImage filled = current().getPaintPicture();
    EXPECT_EQ(rgbAt(filled, QPoint(55, 55)), rgbOf(Red));
    // (51, 59) is an inner corner, reached through four-neighbour steps.
    EXPECT_EQ(rgbAt(filled, QPoint(51, 59)), rgbOf(Red));
    // The ring itself stays blue because the fill only takes pixels of the seed's colour.
    EXPECT_EQ(rgbAt(filled, QPoint(50, 50)), rgbOf(Blue));
    // Outside the ring, reached from inside only across a corner.
    EXPECT_EQ(rgbAt(filled, QPoint(61, 61)), rgbOf(modColor::transparentKeyColor()));
    EXPECT_EQ(rgbAt(canvas().box().image(), QPoint(55, 55)), rgbOf(Red));
    // Filling a region of the fill colour records nothing.
    click({55, 55});
    // Clicking the now-red region with red again leaves steps unchanged.
    EXPECT_EQ(steps(), before + 1);
    // A click on the key colour outside fills the whole transparent rest.
    click({5, 5});
    // The click at (5, 5) is outside the ring; the page's bottom-right pixel turning red shows
    // that the fill reached the whole key-coloured rest.
    EXPECT_EQ(rgbAt(current().getPaintPicture(), QPoint(doc->getDocWidth() - 1, doc->getDocHeight() - 1)),
              rgbOf(Red));
}

TEST_F(PaintTools, DraggingTheColourPickerLeavesTheColourUnderTheLastPoint)
{
    enterPaintMode();
    useTool(ToolNumber::Brush);
    getApplicationPreferences().setForegroundColor(Blue);
    // A blue stroke runs from 100 to 140 along y 100, so (120, 100) lies on it.
    drag({{100, 100}, {140, 100}});
    modToolboxImageControl::selectColorPickerTool(doc);
    getApplicationPreferences().setForegroundColor(Red);
    // The drag passes over empty (300, 300) and returns to the blue stroke. Only the colour under
    // the last point is kept.
    drag({{120, 100}, {300, 300}, {120, 100}});
    EXPECT_EQ(getApplicationPreferences().getForegroundColor(), Blue);
    // The foreground swatch in the window follows the preference.
    EXPECT_EQ(main->picForegroundColor()->color(), Blue);
    // The right button picks the background: white where nothing is.
    drag({{303, 297}}, Qt::RightButton);
    EXPECT_EQ(getApplicationPreferences().getBackgroundColor(), vlm::White);
}

// ---- the area selection -----------------------------------------------------------

TEST_F(PaintTools, ABandPastTheCanvasIsClippedBeforeTheAreaIsTaken)
{
    enterPaintMode();
    useTool(ToolNumber::AreaSelection);
    // The band is dragged up and left past the canvas corner, to (-40, -50).
    drag({{30, 20}, {-40, -50}});
    ASSERT_TRUE(canvas().shpDoc.visible);
    const std::shared_ptr<clsImage> image = modSelection::getSelectionImageObject(doc, false);
    ASSERT_TRUE(image);
    // Clipped to the canvas, the band runs from (0, 0) to (30, 20), giving a width of 30 and a
    // height of 20.
    EXPECT_EQ(image->getLeft(), 0);
    EXPECT_EQ(image->getTop(), 0);
    EXPECT_EQ(image->getWidth(), 30);
    EXPECT_EQ(image->getHeight(), 20);
    // Taking the area hides the band.
    EXPECT_FALSE(canvas().shpDoc.visible);
}

TEST_F(PaintTools, ALiftLeavesAHoleAsOneStepThatDeleteKeepsAndUndoFills)
{
    enterPaintMode();
    useTool(ToolNumber::Brush);
    getApplicationPreferences().setBrushSize(16);
    drag({{50, 100}, {250, 100}});
    useTool(ToolNumber::AreaSelection);
    // The band from (80, 80) to (160, 120) covers part of the 16-wide stroke along y 100, which
    // runs from 50 to 250.
    drag({{80, 80}, {160, 120}});
    const int before = steps();
    // A press inside the band lifts the area; the same press goes on with
    // the object selection.
    mouse(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {100, 100}, Qt::LeftButton, Qt::NoButton);
    // The lift is one step, and the tool switches to ObjectSelection.
    EXPECT_EQ(steps(), before + 1);
    EXPECT_EQ(vlm::toolPalette().currentTool(), ToolNumber::ObjectSelection);
    EXPECT_EQ(rgbAt(current().getPaintPicture(), QPoint(100, 100)), rgbOf(modColor::transparentKeyColor()));
    // (200, 100) lies outside the band, so that part of the stroke stays in the paint picture.
    EXPECT_EQ(rgbAt(current().getPaintPicture(), QPoint(200, 100)), rgbOf(Red));
    // The lifted area is the layer's only object and is selected.
    ASSERT_EQ(current().getObjects()->getNumberOfObjects(), 1);
    EXPECT_TRUE(current().getObjects()->getObjectItem(1)->isSelected());
    // Delete on the lifted area drops it and keeps the hole, with no step.
    modDrag::resetPaintSelection(doc);
    EXPECT_EQ(current().getObjects()->getNumberOfObjects(), 0);
    EXPECT_EQ(steps(), before + 1);
    EXPECT_EQ(vlm::toolPalette().currentTool(), ToolNumber::AreaSelection);
    // Inside the hole the canvas shows the white page.
    EXPECT_EQ(rgbAt(canvas().box().image(), QPoint(111, 103)), vlm::toQRgb(vlm::White) & 0xFFFFFF);
    // Undoing the lift step fills the hole again.
    doc->undoLastEdit();
    EXPECT_EQ(rgbAt(current().getPaintPicture(), QPoint(100, 100)), rgbOf(Red));
}

TEST_F(PaintTools, EndingTheSelectionMergesTheLiftedAreaAsOneStep)
{
    enterPaintMode();
    useTool(ToolNumber::Brush);
    drag({{50, 100}, {150, 100}});
    useTool(ToolNumber::AreaSelection);
    // The band from 40 to 160 covers the whole stroke from 50 to 150.
    drag({{40, 90}, {160, 110}});
    // Moving from inside the band at (100, 100) must succeed, or the rest of the test has nothing
    // lifted.
    ASSERT_TRUE(modPaintTools::moveAreaSelection(doc, 100, 100));
    // The floating area moved 100 dots down, then merged.
    current().getObjects()->getObjectItem(1)->moveObject(0, 100);
    const int before = steps();
    EXPECT_TRUE(modSelection::mergeLiftedArea(doc));
    EXPECT_EQ(steps(), before + 1);
    EXPECT_EQ(current().getObjects()->getNumberOfObjects(), 0);
    // The stroke now lies at y 200, and its old place at y 100 is the key colour.
    EXPECT_EQ(rgbAt(current().getPaintPicture(), QPoint(100, 200)), rgbOf(Red));
    EXPECT_EQ(rgbAt(current().getPaintPicture(), QPoint(100, 100)), rgbOf(modColor::transparentKeyColor()));
    EXPECT_EQ(vlm::toolPalette().currentTool(), ToolNumber::AreaSelection);
    // A second merge with nothing lifted returns false.
    EXPECT_FALSE(modSelection::mergeLiftedArea(doc));
}

TEST_F(PaintTools, CutPutsTheAreaAloneOnTheClipboardAndDeleteClearsIt)
{
    enterPaintMode();
    useTool(ToolNumber::Brush);
    drag({{50, 100}, {150, 100}});
    useTool(ToolNumber::AreaSelection);
    // The band from 40 to 80 covers only the left part of the stroke.
    drag({{40, 90}, {80, 110}});
    const int before = steps();
    // Passing true makes this a cut, recorded as one step.
    modSelection::selectionCopyToClipboard(doc, true);
    EXPECT_EQ(steps(), before + 1);
    ASSERT_EQ(main->objectClipboard()->getNumberOfObjects(), 1);
    const clsCollObj::Object cut = main->objectClipboard()->getObjectItem(1);
    EXPECT_EQ(cut->getObjectType(), ObjectType::Image);
    // The clipboard image's box starts at x 0, not at the band's 40.
    EXPECT_EQ(cut->getBoundingBox()->getXMin(), 0);
    EXPECT_EQ(rgbAt(current().getPaintPicture(), QPoint(60, 100)), rgbOf(modColor::transparentKeyColor()));
    drag({{100, 90}, {160, 110}});
    // Deleting a second band records a second step and clears it to the key colour. The clipboard
    // still holds the earlier cut.
    modSelection::selectionDelete(doc);
    EXPECT_EQ(steps(), before + 2);
    EXPECT_EQ(rgbAt(current().getPaintPicture(), QPoint(120, 100)), rgbOf(modColor::transparentKeyColor()));
    EXPECT_EQ(main->objectClipboard()->getNumberOfObjects(), 1);
}

} // namespace
