// The layer commands through the main window's Layers and Edit entries,
// and the layer preview window: its scale choice, fit, opacity and caption.

#include "tests/shell/paintfixture.h"

#include "editor/canvastools.h"
#include "editor/documentsaving.h"
#include "editor/modLayerArrangement.h"
#include "editor/objectcreators.h"
#include "platform/vlmimg.h"
#include "shell/frmLayerPicture.h"
#include "shell/frmLayers.h"

#include <QLineEdit>
#include <QTest>

#include <QLabel>

namespace {

using vlm::test::messages;
namespace Toolbar = vlm::Toolbar;

// Counts the ends of the selection.
class CountingSelection final : public vlm::SelectionTool {
public:
    // Only resetSelection is counted; the other overrides do nothing, so tool input reaching the
    // selection leaves no trace.
    void selection(frmVLDoc &, vlm::ToolPhase, int, QPoint) override {}
    void selectorMouseDown(frmVLDoc &, int32_t, QPoint) override {}
    void keyDown(frmVLDoc &, int, int) override {}
    void keyUp(frmVLDoc &, int, int) override {}
    void resetSelection(frmVLDoc &) override { ++resets; }
    // Tests read resets before and after a command and compare the two values.
    int resets = 0;
};

// Every test runs with CountingSelection installed as the selection service and closes any open
// layer preview before the base fixture tears down.
class LayerCommands : public vlm::test::PaintFixture {
protected:
    void SetUp() override
    {
        PaintFixture::SetUp();
        // Layer commands that end the selection reach this object, so selection.resets shows
        // whether they did.
        fakes.install(vlm::services::selectionTool, &selection);
    }
    void TearDown() override
    {
        // The preview is closed first, so no preview window from one test is still open when the
        // next one starts.
        frmLayerPicture::closePreview();
        PaintFixture::TearDown();
    }
    // run triggers the main window's action with that object name, as its menu entry would.
    void run(const char *name) { action(QLatin1String(name))->trigger(); }
    QStringList names()
    {
        QStringList list;
        // Layers are numbered from 1 to getNumberOfLayers; after two adds the list reads "Layer 3"
        // first, so index 1 holds the newest layer.
        for (int32_t i = 1; i <= layers().getNumberOfLayers(); ++i)
            list.append(layers().getLayerItem(i)->getLayerName());
        return list;
    }
    // changed asks whether the document needs saving, which is separate from the number of
    // recorded steps.
    bool changed() { return vlm::documentNeedsSaving(*doc->getDocumentData()); }

    CountingSelection selection;
};

TEST_F(LayerCommands, WithOneLayerDeletePreviousAndNextDoNothing)
{
    // The name only picks the direction: name[5] is 'P' only in "LayerPrevious" (-1);
    // "LayersDeleteLayer" and "LayerNext" give +1. Every pass also tries to delete layer 1.
    for (const char *name : {"LayersDeleteLayer", "LayerPrevious", "LayerNext"}) {
        modLayerManagement::deleteLayer(doc, 1);
        modLayerManagement::moveLayerIndexPosition(doc, name[5] == 'P' ? -1 : 1);
        EXPECT_EQ(layers().getNumberOfLayers(), 1);
        EXPECT_EQ(layers().getCurrentLayerIndex(), 1);
        EXPECT_EQ(steps(), 0);
    }
}

TEST_F(LayerCommands, AddStepThroughDeleteAndMoveLayers)
{
    // Each added layer goes to index 1 and takes the next number, and each add records one step.
    run("LayersAddLayer");
    run("LayersAddLayer");
    EXPECT_EQ(names(), QStringList({"Layer 3", "Layer 2", "Layer 1"}));
    EXPECT_EQ(steps(), 2);
    // Previous on the top layer goes to the bottom; Next on the bottom to
    // the top; neither is a step.
    run("LayerPrevious");
    // Previous from index 1 wraps to index 3, the bottom of three layers.
    EXPECT_EQ(layers().getCurrentLayerIndex(), 3);
    run("LayerNext");
    EXPECT_EQ(layers().getCurrentLayerIndex(), 1);
    EXPECT_EQ(steps(), 2);
    // Raise on the top layer records nothing and keeps the order, but ends
    // the selection.
    const int resets = selection.resets;
    modLayerArrangement::raiseLayer(doc);
    EXPECT_GT(selection.resets, resets);
    EXPECT_EQ(names(), QStringList({"Layer 3", "Layer 2", "Layer 1"}));
    EXPECT_EQ(steps(), 2);
    // Send-to-bottom moves the current "Layer 3" from index 1 to index 3; the current index
    // follows it, and one step is recorded.
    run("LayerSB");
    EXPECT_EQ(names(), QStringList({"Layer 2", "Layer 1", "Layer 3"}));
    EXPECT_EQ(layers().getCurrentLayerIndex(), 3);
    EXPECT_EQ(steps(), 3);
    // Move-one-up takes the current layer from index 3 to index 2; undo puts it back at the
    // bottom.
    run("LayerMoveOneUp");
    EXPECT_EQ(names(), QStringList({"Layer 2", "Layer 3", "Layer 1"}));
    doc->undoLastEdit();
    EXPECT_EQ(names(), QStringList({"Layer 2", "Layer 1", "Layer 3"}));
    // Delete takes the current layer as a step; undo brings it back.
    run("LayersDeleteLayer");
    EXPECT_EQ(names(), QStringList({"Layer 2", "Layer 1"}));
    doc->undoLastEdit();
    EXPECT_EQ(names(), QStringList({"Layer 2", "Layer 1", "Layer 3"}));
    // A position that holds no layer records nothing.
    const int before = steps();
    // Index 7 holds no layer among three, so the count of steps and the count of layers both stay
    // the same.
    modLayerManagement::deleteLayer(doc, 7);
    EXPECT_EQ(steps(), before);
    EXPECT_EQ(layers().getNumberOfLayers(), 3);
}

TEST_F(LayerCommands, RenameTakesATrimmedNameOfTwentyAndRefusesOneInUse)
{
    run("LayersAddLayer");
    // answer is the text typed into the input box, and refused says whether a box explaining the
    // refusal is expected.
    struct Case {
        QString answer;
        QString name; // of the current layer afterwards
        bool refused;
    };
    // A blank answer keeps the name; the current layer's own name and "layer 1" are refused, the
    // latter because the comparison ignores case; spaces are trimmed and 25 letters are cut to the
    // first 20.
    const Case cases[] = {
        {"   ", "Layer 2", false},    {"", "Layer 2", false},
        {"Layer 2", "Layer 2", true}, {"layer 1", "Layer 2", true},
        {"  Logo  ", "Logo", false},  {"ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRST", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        // Clearing before each case means the prompt and box counts belong to that case alone.
        messages().clear();
        messages().inputAnswer(c.answer);
        run("LayersRenameLayer");
        ASSERT_EQ(messages().prompted().size(), 1u);
        EXPECT_EQ(messages().prompted()[0].prompt, "Enter Name(Maximum 20 char.)");
        EXPECT_EQ(current().getLayerName(), c.name);
        ASSERT_EQ(messages().shown().size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(messages().shown()[0].text, "Layer Name already exists.");
            EXPECT_EQ(messages().shown()[0].title, "Rename Layer");
        }
    }
    // The single step is the added layer; no rename in the table records one.
    EXPECT_EQ(steps(), 1);
}

TEST_F(LayerCommands, RenameOpacityAndVisibilityMarkTheDocumentChangedWithoutAStep)
{
    // markedBy marks the history as saved, applies the change and reports whether the document
    // then needs saving, so each change starts from a saved state.
    auto markedBy = [this](const std::function<void()> &change) {
        vlm::editHistory(*doc->getDocumentData())->markSaved();
        change();
        return changed();
    };
    messages().inputAnswer("Logo");
    EXPECT_TRUE(markedBy([this] { run("LayersRenameLayer"); }));
    EXPECT_TRUE(markedBy([this] { modLayerManagement::setLayerOpacity(doc, 50); }));
    EXPECT_EQ(current().getOpacity(), 50);
    EXPECT_TRUE(markedBy([this] { modLayerManagement::setLayerVisibility(doc, 1, false); }));
    EXPECT_FALSE(current().isVisible());
    // All three changes mark the document without recording an undo step.
    EXPECT_EQ(steps(), 0);
}

TEST_F(LayerCommands, UndoAndRedoOfAnEarlierStepKeepTheLayersNameAndOpacity)
{
    enterPaintMode();
    useTool(ToolNumber::Brush);
    // The stroke at y 80 is the earlier step and stays through the loop; the one at y 20 is the
    // step that undo removes and redo restores.
    drag({{20, 80}, {60, 80}});
    drag({{20, 20}, {60, 20}});
    ASSERT_EQ(rgbAt(current().getPaintPicture(), QPoint(40, 20)), rgbOf(vlm::test::Red));
    const int recorded = steps();
    // Renamed and made half opaque through the layers window: no steps.
    messages().inputAnswer("Sky");
    run("LayersRenameLayer");
    run("LayerWindow");
    ASSERT_TRUE(frmLayers::instance());
    // The opacity is entered through the layers window's box and Return, not through
    // modLayerManagement.
    auto *opacity = frmLayers::instance()->findChild<QLineEdit *>("txtOpacityVal");
    opacity->setText("50");
    QTest::keyClick(opacity, Qt::Key_Return);
    ASSERT_EQ(current().getLayerName(), "Sky");
    ASSERT_EQ(current().getOpacity(), 50);
    ASSERT_EQ(steps(), recorded);

    // The stroke goes and comes back; the name and the opacity stay.
    for (const char *entry : {"EditUndo", "EditRedo"}) {
        SCOPED_TRACE(entry);
        ASSERT_TRUE(action(entry)->isEnabled());
        run(entry);
        // Red at (40, 20) is expected only after redo, when the later stroke is back.
        EXPECT_EQ(rgbAt(current().getPaintPicture(), QPoint(40, 20)) == rgbOf(vlm::test::Red),
                  QLatin1String(entry) == "EditRedo");
        EXPECT_EQ(current().getLayerName(), "Sky");
        EXPECT_EQ(rgbAt(current().getPaintPicture(), QPoint(40, 80)), rgbOf(vlm::test::Red));
        EXPECT_EQ(current().getOpacity(), 50);
        // The layers window's opacity box must also still read 50 after the undo or redo.
        EXPECT_EQ(frmLayers::instance()->findChild<QLineEdit *>("txtOpacityVal")->text(), "50");
    }
    frmLayers::closeLayers();
}

TEST_F(LayerCommands, UndoOfADrawingOnAnotherLayerThanTheCurrentOneRedrawsIt)
{
    const QRect drawn(100, 100, 200, 150);
    // The pixels of the ellipse's box that are not white.
    const auto inked = [this, drawn] {
        int count = 0;
        const QImage &shown = canvas().box().image();
        for (int y = drawn.top(); y <= drawn.bottom(); ++y)
            for (int x = drawn.left(); x <= drawn.right(); ++x)
                count += (shown.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
        return count;
    };
    run("LayersAddLayer");
    // The count before drawing includes the grid's dots, so later counts are compared with it
    // rather than with zero.
    const int blank = inked(); // the grid's dots
    useTool(ToolNumber::Ellipse);
    // The drag runs from the box's top-left through its centre to its bottom-right.
    drag({drawn.topLeft(), drawn.center(), drawn.bottomRight()});
    ASSERT_EQ(current().getObjects()->getNumberOfObjects(), 1);
    ASSERT_GT(inked(), blank);
    // The layer below becomes current; the ellipse's layer is not.
    run("LayerNext");
    ASSERT_EQ(layers().getCurrentLayerIndex(), 2);
    run("EditUndo");
    // The ellipse was on layer 1; undo removes it there even though layer 2 is current, and the
    // canvas returns to the blank count.
    EXPECT_EQ(layers().getLayerItem(1)->getObjects()->getNumberOfObjects(), 0);
    EXPECT_EQ(inked(), blank);
    run("EditRedo");
    EXPECT_GT(inked(), blank);
}

TEST_F(LayerCommands, ClearAllAsksAsTheLayerKindSaysAndUndoBringsItBack)
{
    // An object layer without objects: no question, no step.
    run("EditClearAll");
    EXPECT_TRUE(messages().shown().empty());
    EXPECT_EQ(steps(), 0);

    // A 40 by 40 rectangle is built and added as the drawing tools add objects, which gives the
    // layer something to clear.
    const std::shared_ptr<vlm::DrawingObject> data = vlm::ObjectFactory::create(ObjectType::Rectangle);
    auto *box = dynamic_cast<vlm::BoxShape *>(data.get());
    box->setWidth(40);
    box->setHeight(40);
    vlm::ToolCreators(*doc).addObjectToDocument(ObjectType::Rectangle, *box);
    // Answering No leaves the object in place after the question is shown.
    messages().answer(vlm::MessageAnswer::No);
    run("EditClearAll");
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_EQ(messages().shown()[0].text,
              "All of the objects in \"Layer 1\" will be removed.  Do you want to continue?");
    EXPECT_EQ(messages().shown()[0].title, "Clear All");
    EXPECT_EQ(messages().shown()[0].buttons, vlm::MessageButtons::YesNo);
    EXPECT_EQ(messages().shown()[0].icon, vlm::MessageIcon::Information);
    EXPECT_EQ(current().getObjects()->getNumberOfObjects(), 1);
    messages().answer(vlm::MessageAnswer::Yes);
    run("EditClearAll");
    EXPECT_EQ(current().getObjects()->getNumberOfObjects(), 0);
    // Undo restores the cleared object, so clearing an object layer was recorded as one step.
    doc->undoLastEdit();
    EXPECT_EQ(current().getObjects()->getNumberOfObjects(), 1);

    // A paint layer always asks, and its painting goes.
    enterPaintMode();
    useTool(ToolNumber::Brush);
    drag({{20, 20}, {60, 20}});
    messages().clear();
    messages().answer(vlm::MessageAnswer::Yes);
    run("EditClearAll");
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_EQ(messages().shown()[0].text,
              "All of the graphics content of \"Layer 2\" will be erased.  Do you want to continue?");
    // After clearing, the layer's paint picture is null rather than a white image.
    EXPECT_TRUE(current().getPaintPicture().isNull());
    doc->undoLastEdit();
    EXPECT_EQ(rgbAt(current().getPaintPicture(), QPoint(40, 20)), rgbOf(vlm::test::Red));
}

TEST_F(LayerCommands, TheSnapshotIsAQuarterOfTheDocument)
{
    vlm::PictureBox destination;
    // The snapshot is expected at a quarter of the document's size in each direction, while
    // generateLayersPicture fills the same box at full size.
    ASSERT_TRUE(
        modLayerManagement::generateLayersSnapshot(doc, destination, layers(), RenderFlag::AllLayers));
    EXPECT_EQ(destination.width(), 262); // 1050 / 4, half to even
    EXPECT_EQ(destination.height(), 150);
    ASSERT_TRUE(modLayerManagement::generateLayersPicture(doc, destination, layers(), RenderFlag::AllLayers));
    EXPECT_EQ(destination.width(), 1050);
}

// ---- the preview ------------------------------------------------------------------

TEST(LayerPreviewFit, ScaleChoiceAndFit)
{
    // A 3000-wide image in a 200-wide client gives -4, a 40-wide one gives 4, and a 400-wide one
    // gives 1.
    EXPECT_EQ(frmLayerPicture::scaleFactor(3000, 200), -4);
    EXPECT_EQ(frmLayerPicture::scaleFactor(40, 200), 4);
    EXPECT_EQ(frmLayerPicture::scaleFactor(400, 200), 1);
    struct Case {
        QSize preview, client;
        QRect fitted;
    };
    // 262 by 150 fits to width 220, height 150 × 220 / 262 ≈ 126, centred at top (180 − 126) / 2 =
    // 27; 50 by 100 grows to height 180, width 90, left (220 − 90) / 2 = 65; a zero height is
    // returned unchanged.
    const Case cases[] = {
        {{262, 150}, {220, 180}, {0, 27, 220, 126}}, // wider than the client
        {{100, 50}, {220, 180}, {0, 35, 220, 110}},  // grown, then shrunk to the width
        {{50, 100}, {220, 180}, {65, 0, 90, 180}},   // grown to the height
        {{750, 0}, {220, 180}, {0, 0, 750, 0}},      // nothing to fit
    };
    for (const Case &c : cases)
        EXPECT_EQ(frmLayerPicture::fitPreviewImage(c.preview, c.client), c.fitted) << c.preview.width();
}

TEST_F(LayerCommands, ThePreviewShowsTheCurrentLayerAtItsOpacityAndItsNameInTheCaption)
{
    enterPaintMode();
    useTool(ToolNumber::Brush);
    // A 32-dot brush from (100, 100) to (400, 100) shrinks by 4 to a line from x 25 to 100 at y
    // 25, so (62, 25) lies on it.
    getApplicationPreferences().setBrushSize(32);
    drag({{100, 100}, {400, 100}});
    QAction *entry = action("LayerPreview");
    entry->trigger();
    frmLayerPicture *preview = frmLayerPicture::instance();
    ASSERT_TRUE(preview);
    EXPECT_TRUE(entry->isChecked());
    EXPECT_TRUE(button(Toolbar::MenuOptions, "LAYERPREVIEW")->isChecked());
    // The caption is the quoted layer name, two spaces, then "Preview".
    EXPECT_EQ(preview->windowTitle(), "\"Layer 2\"  Preview");
    // A 1050-dot card in a preview narrower than 262 pixels is shrunk by 4.
    const QImage shown = preview->picLayerPreview().image();
    ASSERT_EQ(shown.width(), 262);
    EXPECT_EQ(rgbAt(shown, QPoint(62, 25)), rgbOf(vlm::test::Red));
    const QRgb background = rgbAt(shown, QPoint(200, 120));
    EXPECT_NE(background, rgbOf(vlm::test::Red));
    // The painting as it shows on a white picture of the document's size,
    // shrunk at the layer's opacity.
    vlm::PictureBox white;
    white.setBackColor(vlm::White);
    white.resize(doc->getDocWidth(), doc->getDocHeight());
    white.setPicture(current().getLayerPicture());
    vlm::PictureBox expected;
    expected.setBackColor(preview->picLayerPreview().backColor());
    expected.resize(shown.width(), shown.height());
    vlm::vlmimg::shrinkAndBlendBlt(expected, 0, 0, white, 0, 0, white.width(), white.height(), 4,
                                   modColor::transparentKeyColor(), 255);
    EXPECT_EQ(shown, expected.image());
    // At opacity 0 the layer leaves nothing on the preview; a redraw
    // refreshes it.
    modLayerManagement::setLayerOpacity(doc, 0);
    EXPECT_EQ(rgbAt(preview->picLayerPreview().image(), QPoint(62, 25)),
              rgbAt(preview->picLayerPreview().image(), QPoint(200, 120)));
    // Closing it turns the indicators off.
    entry->trigger();
    EXPECT_EQ(frmLayerPicture::instance(), nullptr);
    EXPECT_FALSE(entry->isChecked());
}

} // namespace
