// The canvas's tool dispatch: the band and line geometry, which phase of a
// gesture reaches which tool, the Edit popup, the hover highlight and the
// tools' pointers.

#include "tests/editor/editorfixture.h"

#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsLine.h"
#include "document/objects/clsObject.h"
#include "document/objects/objectfactory.h"
#include "document/objects/objecttype.h"
#include "editor/canvasinput.h"
#include "editor/canvastools.h"
#include "editor/clsCursorControl.h"
#include "editor/documentcanvas.h"
#include "editor/modDocumentOperations.h"
#include "editor/namedcursors.h"
#include "editor/services.h"
#include "editor/toolpalette.h"

#include <QTest>

namespace {

using vlm::ToolPhase;
using vlm::test::EditorTest;

// ---- geometry ------------------------------------------------------------------

TEST(ShapeRestrain, BoxFromTheAnchorByShiftState)
{
    struct Case {
        QPoint pointer;
        int shift;
        QRect box;
    };
    // The box starts as this marker, so a case that leaves it alone shows the marker unchanged.
    const QRect untouched(1, 2, 3, 4);
    // With the anchor at (10,10) and the pointer at (4,30), value 0 gives the normalised box
    // (4,10,6,20). Value 1 squares it to the smaller side, 6. Value 2 centres it on the anchor,
    // doubling the sides to 12 by 40. Value 3 does both, a square of side 12 at (4,4), and value 4
    // leaves the box untouched.
    const Case cases[] = {
        {{4, 30}, 0, {4, 10, 6, 20}},  {{4, 30}, 1, {4, 10, 6, 6}},    {{4, 30}, 2, {4, -10, 12, 40}},
        {{4, 30}, 3, {4, 4, 12, 12}},  {{4, 30}, 4, untouched},        {{14, 13}, 0, {10, 10, 4, 3}},
        {{14, 13}, 1, {10, 10, 3, 3}}, {{14, 13}, 2, {6, 7, 8, 6}},    {{14, 13}, 3, {7, 7, 6, 6}},
        {{14, 13}, 4, untouched},      {{13, 20}, 0, {10, 10, 3, 10}}, {{13, 20}, 1, {10, 10, 3, 3}},
        {{13, 20}, 2, {7, 0, 6, 20}},  {{13, 20}, 3, {7, 7, 6, 6}},    {{13, 20}, 4, untouched},
    };
    for (const Case &c : cases) {
        QRect box = untouched;
        // The box is an out-parameter, overwritten in every case except value 4.
        modDocumentOperations::shapeRestrain(c.shift, QPoint(10, 10), c.pointer, box);
        EXPECT_EQ(box, c.box) << c.pointer.x() << "," << c.pointer.y() << " shift " << c.shift;
    }
}

TEST(LineSnap, ShiftSnapsToTheNearestOfHorizontalVerticalAndTheDiagonals)
{
    struct Case {
        QPoint drag;
        QPoint end; // relative to the fixed end
    };
    // With the fixed end at (10,10), a drag of (10,4) snaps to horizontal (10,0), (10,8) to the
    // diagonal (8,8) along the shorter side, and (10,16) to vertical (0,16). A drag of (-10,12)
    // becomes the diagonal (-10,10).
    const Case cases[] = {
        {{10, 4}, {10, 0}},  {{10, 8}, {8, 8}},   {{10, 16}, {0, 16}}, {{10, 5}, {10, 0}},
        {{10, 15}, {0, 15}}, {{10, -8}, {8, -8}}, {{0, 7}, {0, 7}},    {{-10, 12}, {-10, 10}},
    };
    const QPoint fixed(10, 10);
    for (const Case &c : cases) {
        EXPECT_EQ(modDocumentOperations::lineFreeEnd(1, fixed, fixed + c.drag), fixed + c.end)
            << c.drag.x() << "," << c.drag.y();
        // Without Shift alone the end follows the pointer.
        for (const int shift : {0, 2, 3})
            EXPECT_EQ(modDocumentOperations::lineFreeEnd(shift, fixed, fixed + c.drag), fixed + c.drag);
    }
}

// ---- the tools behind the dispatch -------------------------------------------------

struct Call {
    // One recorded tool call. Fields left out keep their defaults, so an expectation lists only
    // what matters, and the defaulted operator== compares all five fields.
    Call(QString what, int32_t tool = 0, int phase = -1, QPoint point = {}, QRect band = {})
        : what(std::move(what))
        , tool(tool)
        , phase(phase)
        , point(point)
        , band(band)
    {
    }
    QString what;
    int32_t tool;
    // The ToolPhase as an int for selection and stroke calls. Other calls record a fixed value: 0
    // for the handle, fill and lift presses, 2 for create, and -1 for picks and properties.
    int phase;
    QPoint point;
    QRect band; // the band when a creator ran
    bool operator==(const Call &) const = default;
};

// One recorder serves as all three tool services, so a test reads exactly which tool the canvas
// dispatched to, in what order and with what point.
class RecordingTools final : public vlm::SelectionTool, public vlm::ObjectCreation, public vlm::PaintTools {
public:
    void selection(frmVLDoc &, ToolPhase phase, int, QPoint point) override
    {
        calls.push_back({"selection", 1, int(phase), point, {}});
    }
    void selectorMouseDown(frmVLDoc &, int32_t handle, QPoint point) override
    {
        calls.push_back({"handle", handle, 0, point, {}});
    }
    void resetSelection(frmVLDoc &) override { ++resets; }
    void keyDown(frmVLDoc &, int keyCode, int) override { keys.append(keyCode); }
    void keyUp(frmVLDoc &, int keyCode, int) override { keys.append(-keyCode); }
    void createObject(frmVLDoc &window, int32_t tool) override
    {
        // A create records what the canvas overlays show at that moment. The point is the rubber
        // line's free end if the line is visible, and the band is the box if the band is visible.
        const vlm::OverlayShape &band = window.picDoc()->shpDoc;
        const vlm::OverlayShape &line = window.picDoc()->linDoc;
        calls.push_back(
            {"create", tool, 2, line.visible ? line.line.p2() : QPoint(), band.visible ? band.box : QRect()});
    }
    void editObjectProperties(frmVLDoc &) override { calls.push_back({"properties"}); }
    bool moveAreaSelection(frmVLDoc &, QPoint point) override
    {
        calls.push_back({"lift", 2, 0, point, {}});
        // With lifts set, a lift switches the palette to object selection before it returns true.
        // The canvas then hands the same press on to the selection tool.
        if (lifts)
            vlm::toolPalette().setCurrentTool(ToolNumber::ObjectSelection);
        return lifts;
    }
    void bucketFill(frmVLDoc &, QPoint point) override { calls.push_back({"fill", 7, 0, point, {}}); }
    void stroke(frmVLDoc &, int32_t tool, ToolPhase phase, int, QPoint point) override
    {
        calls.push_back({"stroke", tool, int(phase), point, {}});
    }
    void pickColor(frmVLDoc &, Qt::MouseButton button, QPoint point) override
    {
        // The button chooses the label, so left and right picks can be told apart.
        calls.push_back({button == Qt::RightButton ? "pick right" : "pick", 11, -1, point, {}});
    }
    // Only counted; the real-event test expects at least one call.
    void followPointer(frmVLDoc &, int32_t, bool, QPoint) override { ++follows; }
    void setMode(frmVLDoc &, int32_t) override {}
    void mergeFloatingSelection(frmVLDoc &) override {}
    void copyAreaSelection(frmVLDoc &, bool) override {}
    void deleteAreaSelection(frmVLDoc &) override {}
    void discardFloatingSelection(frmVLDoc &) override {}

    // The calls of a phase.
    int phaseCalls(int phase) const
    {
        // Counts the recorded calls that carry the given phase value.
        return int(
            std::count_if(calls.begin(), calls.end(), [phase](const Call &c) { return c.phase == phase; }));
    }

    std::vector<Call> calls;
    QList<int> keys;
    int resets = 0;
    int follows = 0;
    // Set by a test so that the next lift succeeds.
    bool lifts = false;
};

class ToolDispatch : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // All three services point to the same recorder.
        fakes.install(vlm::services::selectionTool, &tools);
        fakes.install(vlm::services::objectCreation, &tools);
        fakes.install(vlm::services::paintTools, &tools);
        // The palette is global, so it is reset before and after each test.
        vlm::toolPalette().reset();
        window = shownWindow(DocumentType::BusinessCard);
        ASSERT_TRUE(window);
        // Zeroed after the window is shown, so a test counts only the resets from its own
        // gestures.
        tools.resets = 0;
    }
    void TearDown() override
    {
        vlm::toolPalette().reset();
        EditorTest::TearDown();
    }

    void useTool(int32_t tool) { vlm::toolPalette().setCurrentTool(tool); }
    // One press, a single move and a release, so a tool sees each phase once.
    void drag(Qt::MouseButton button, QPoint from, QPoint to, int shift = 0)
    {
        window->canvasInput().picDoc_MouseDown(button, shift, from.x(), from.y());
        window->canvasInput().picDoc_MouseMove(button, shift, to.x(), to.y());
        window->canvasInput().picDoc_MouseUp(button, shift, to.x(), to.y());
    }
    clsCollObj &objects() { return *window->getDocLayers().getCurrentLayer()->getObjects(); }
    // An object of the type on the current layer, in document dots.
    clsCollObj::Object addObject(int32_t type, QRect dots)
    {
        auto object = std::make_shared<clsObject>();
        object->setObjectData(type, vlm::ObjectFactory::create(type).get());
        // A line stores its two end points from the rect's corners. For QRect(QPoint(500,100),
        // QPoint(700,300)), right() and bottom() return 700 and 300, the corner it was built from.
        // Any other type is reshaped to the rect.
        if (auto *line = dynamic_cast<clsLine *>(object->getObjectData().get())) {
            line->setX1(dots.left());
            line->setY1(dots.top());
            line->setX2(dots.right());
            line->setY2(dots.bottom());
        } else {
            object->reshapeObject(dots.x(), dots.y(), dots.width(), dots.height());
        }
        objects().addObject(object);
        return object;
    }
    // A document point on the canvas.
    QPoint onCanvas(int32_t x, int32_t y) const
    {
        const clsDocument &document = *window->getDocumentData();
        // Each coordinate goes through the document's own conversion, which gives canvas pixels.
        return {int(document.documentToScreen(x)), int(document.documentToScreen(y))};
    }

    RecordingTools tools;
    frmVLDoc *window = nullptr;
};

TEST_F(ToolDispatch, ABandOfAPixelCreatesNothingWhileTwoByTwoCreates)
{
    for (const int32_t tool : {ToolNumber::Rectangle, ToolNumber::Ellipse}) {
        SCOPED_TRACE(tool);
        useTool(tool);
        tools.calls.clear();
        // A press and release at one point, and a drag of 1 by 10, both create nothing and leave
        // no band. One side of a single pixel is enough to stop creation.
        drag(Qt::LeftButton, {20, 20}, {20, 20});
        drag(Qt::LeftButton, {20, 20}, {21, 30});
        EXPECT_TRUE(tools.calls.empty());
        EXPECT_FALSE(window->picDoc()->shpDoc.visible);
        drag(Qt::LeftButton, {20, 20}, {22, 22});
        ASSERT_EQ(tools.calls.size(), 1u);
        // The band recorded is the box from the press to the release, 2 by 2, with no line end.
        EXPECT_EQ(tools.calls[0], (Call{"create", tool, 2, {}, QRect(20, 20, 2, 2)}));
        EXPECT_FALSE(window->picDoc()->shpDoc.visible);
    }
    // The ellipse's band is an oval while it is dragged.
    window->canvasInput().picDoc_MouseDown(Qt::LeftButton, 0, 30, 30);
    window->canvasInput().picDoc_MouseMove(Qt::LeftButton, 0, 50, 40);
    EXPECT_TRUE(window->picDoc()->shpDoc.isOval);
    EXPECT_EQ(window->picDoc()->shpDoc.box, QRect(30, 30, 20, 10));
    window->canvasInput().picDoc_MouseUp(Qt::LeftButton, 0, 50, 40);
}

TEST_F(ToolDispatch, EachToolGetsItsPhases)
{
    struct Case {
        int32_t tool;
        std::vector<Call> calls; // for a drag from (10, 10) to (30, 40)
    };
    // dragged is the box from (10,10) to (30,40); placed is an empty box at the press point.
    const QRect dragged(10, 10, 20, 30);
    const QRect placed(10, 10, 0, 0);
    // Selection and stroke tools get phases 0, 1 and 2. Creators get one create at release,
    // carrying the line end or the band. Bucket fill acts once on the press and the picker picks
    // on the press and the move. Area selection calls no tool and leaves its band shown.
    const Case cases[] = {
        {ToolNumber::ObjectSelection,
         {{"selection", 1, 0, {10, 10}}, {"selection", 1, 1, {30, 40}}, {"selection", 1, 2, {30, 40}}}},
        {ToolNumber::AreaSelection, {}},
        {ToolNumber::Line, {{"create", 3, 2, {30, 40}}}},
        {ToolNumber::Gradient, {{"create", 6, 2, {}, dragged}}},
        {ToolNumber::BucketFill, {{"fill", 7, 0, {10, 10}}}},
        {ToolNumber::Brush,
         {{"stroke", 9, 0, {10, 10}}, {"stroke", 9, 1, {30, 40}}, {"stroke", 9, 2, {30, 40}}}},
        {ToolNumber::Eraser,
         {{"stroke", 10, 0, {10, 10}}, {"stroke", 10, 1, {30, 40}}, {"stroke", 10, 2, {30, 40}}}},
        {ToolNumber::ColorPicker, {{"pick", 11, -1, {10, 10}}, {"pick", 11, -1, {30, 40}}}},
        {ToolNumber::ClipArt, {{"create", 12, 2, {}, dragged}}},
        {ToolNumber::Image, {{"create", 13, 2, {}, dragged}}},
        {ToolNumber::Text, {{"create", 14, 2, {}, dragged}}},
        // The placing tools keep the band at the pressed point.
        {ToolNumber::DatabaseField, {{"create", 15, 2, {}, placed}}},
        {ToolNumber::Barcode, {{"create", 16, 2, {}, placed}}},
        {ToolNumber::AutoNumber, {{"create", 17, 2, {}, placed}}},
        {ToolNumber::DatabasePicture, {{"create", 18, 2, {}, placed}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tool);
        useTool(c.tool);
        tools.calls.clear();
        drag(Qt::LeftButton, {10, 10}, {30, 40});
        EXPECT_EQ(tools.calls, c.calls);
        EXPECT_FALSE(window->picDoc()->linDoc.visible);
        EXPECT_EQ(window->picDoc()->shpDoc.visible, c.tool == ToolNumber::AreaSelection);
        // Hidden by hand, so the area band does not carry into the next case.
        window->picDoc()->shpDoc.visible = false;
    }
}

TEST_F(ToolDispatch, TheRightButtonOpensTheEditMenuWithEveryToolButZoomAndTheColourPicker)
{
    // Every integer tool number from ObjectSelection to DatabasePicture is tried, Zoom and
    // ColorPicker among them.
    for (int32_t tool = ToolNumber::ObjectSelection; tool <= ToolNumber::DatabasePicture; ++tool) {
        SCOPED_TRACE(tool);
        useTool(tool);
        tools.calls.clear();
        host.editPopups.clear();
        // A right-button drag: with any tool but the two its press is
        // ignored, and so are its moves.
        drag(Qt::RightButton, {10, 10}, {30, 40});
        const bool takesRight = tool == ToolNumber::Zoom || tool == ToolNumber::ColorPicker;
        if (takesRight) {
            EXPECT_TRUE(host.editPopups.isEmpty());
        } else {
            ASSERT_EQ(host.editPopups.size(), 1);
            // The popup opens at the release point, mapped to global coordinates.
            EXPECT_EQ(host.editPopups[0], window->picDoc()->mapToGlobal(QPoint(30, 40)));
            EXPECT_TRUE(tools.calls.empty());
        }
        // A right drag passes no move phase to any tool, and no gesture stays dispatched after the
        // release.
        EXPECT_EQ(tools.phaseCalls(1), 0);
        EXPECT_FALSE(window->canvasInput().isGestureDispatched());
    }
    // The colour picker picks with the right button too, its moves with
    // the button of the press.
    useTool(ToolNumber::ColorPicker);
    tools.calls.clear();
    // Only a press and a move are sent, and each records a right-button pick at its own point.
    window->canvasInput().picDoc_MouseDown(Qt::RightButton, 0, 10, 10);
    window->canvasInput().picDoc_MouseMove(Qt::RightButton, 0, 20, 20);
    EXPECT_EQ(tools.calls,
              (std::vector<Call>{{"pick right", 11, -1, {10, 10}}, {"pick right", 11, -1, {20, 20}}}));
}

TEST_F(ToolDispatch, NothingHappensOnAHiddenLayer)
{
    // Hiding the current layer blocks every gesture, left or right, whatever the tool.
    window->getDocLayers().getCurrentLayer()->setVisible(false);
    for (const int32_t tool : {ToolNumber::ObjectSelection, ToolNumber::Rectangle, ToolNumber::Brush}) {
        useTool(tool);
        drag(Qt::LeftButton, {10, 10}, {30, 40});
        drag(Qt::RightButton, {10, 10}, {30, 40});
    }
    EXPECT_TRUE(tools.calls.empty());
    EXPECT_TRUE(host.editPopups.isEmpty());
    EXPECT_FALSE(window->picDoc()->shpDoc.visible);
}

TEST_F(ToolDispatch, APressOnTheAreaBandLiftsItAndTheSamePressMovesIt)
{
    useTool(ToolNumber::AreaSelection);
    // This drag leaves the area band visible from (10,10) to (40,40), so (20,20) lies inside it.
    drag(Qt::LeftButton, {10, 10}, {40, 40});
    ASSERT_TRUE(window->picDoc()->shpDoc.visible);
    // Lifting fails: the press ends there.
    tools.calls.clear();
    window->canvasInput().picDoc_MouseDown(Qt::LeftButton, 0, 20, 20);
    EXPECT_EQ(tools.calls, (std::vector<Call>{{"lift", 2, 0, {20, 20}}}));
    // When the lift fails, no gesture is dispatched, so the release that follows reaches no tool.
    EXPECT_FALSE(window->canvasInput().isGestureDispatched());
    window->canvasInput().picDoc_MouseUp(Qt::LeftButton, 0, 20, 20);
    // Lifted: the object-selection tool gets the press.
    tools.lifts = true;
    tools.calls.clear();
    window->canvasInput().picDoc_MouseDown(Qt::LeftButton, 0, 20, 20);
    EXPECT_EQ(tools.calls, (std::vector<Call>{{"lift", 2, 0, {20, 20}}, {"selection", 1, 0, {20, 20}}}));
    // The lift has switched the palette to object selection.
    EXPECT_EQ(vlm::toolPalette().currentTool(), ToolNumber::ObjectSelection);
}

TEST_F(ToolDispatch, APressWithAnotherToolEndsTheSelection)
{
    useTool(ToolNumber::ObjectSelection);
    // A drag with object selection leaves the selection alone; a drag with the line tool resets it
    // once.
    drag(Qt::LeftButton, {10, 10}, {30, 40});
    EXPECT_EQ(tools.resets, 0);
    useTool(ToolNumber::Line);
    drag(Qt::LeftButton, {10, 10}, {30, 40});
    EXPECT_EQ(tools.resets, 1);
}

TEST_F(ToolDispatch, ShiftSnapsTheRubberLineAndCtrlCentresTheBand)
{
    useTool(ToolNumber::Line);
    window->canvasInput().picDoc_MouseDown(Qt::LeftButton, 0, 10, 10);
    // With value 1, the move to (20,18) is a drag of (10,8) from (10,10), which snaps to the
    // diagonal end (18,18) as in LineSnap.
    window->canvasInput().picDoc_MouseMove(Qt::LeftButton, 1, 20, 18);
    EXPECT_EQ(window->picDoc()->linDoc.line, QLine(10, 10, 18, 18));
    window->canvasInput().picDoc_MouseUp(Qt::LeftButton, 1, 20, 18);
    useTool(ToolNumber::Rectangle);
    tools.calls.clear();
    // With value 2 the band is centred on the press. A pointer 10 right and 5 down of (50,50)
    // gives a 20 by 10 box at (40,45).
    drag(Qt::LeftButton, {50, 50}, {60, 55}, 2);
    ASSERT_EQ(tools.calls.size(), 1u);
    EXPECT_EQ(tools.calls[0].band, QRect(40, 45, 20, 10));
}

TEST_F(ToolDispatch, RealMouseEventsReachTheTool)
{
    useTool(ToolNumber::Brush);
    QWidget *canvas = window->picDoc();
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(10, 12));
    QTest::mouseMove(canvas, QPoint(14, 16));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(14, 16));
    // Real events may add calls between the press and the release, so only the first and the last
    // are checked.
    ASSERT_GE(tools.calls.size(), 2u);
    EXPECT_EQ(tools.calls.front(), (Call{"stroke", 9, 0, {10, 12}}));
    EXPECT_EQ(tools.calls.back(), (Call{"stroke", 9, 2, {14, 16}}));
    EXPECT_GT(tools.follows, 0);
    // A double click is its own event: the object-selection tool edits.
    useTool(ToolNumber::ObjectSelection);
    tools.calls.clear();
    QTest::mouseDClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(10, 12));
    // The double click must produce exactly one properties call, whatever else it records.
    EXPECT_EQ(std::count(tools.calls.begin(), tools.calls.end(), Call{"properties"}), 1);
    // So is a double click on a selection handle.
    std::shared_ptr<vlm::SelectionHandle> handle = window->picDoc()->loadHandle();
    handle->setVisible(true);
    tools.calls.clear();
    QTest::mouseDClick(canvas, Qt::LeftButton, Qt::NoModifier,
                       window->picDoc()->shownHandles().front()->geometry.center());
    // On a handle, the double click records only the properties call and no handle press.
    EXPECT_EQ(tools.calls, (std::vector<Call>{{"properties"}}));
    // The canvas's own context menu is off.
    EXPECT_EQ(canvas->contextMenuPolicy(), Qt::PreventContextMenu);
    // Keys that are no zoom key reach the selection tool.
    QTest::keyClick(canvas, Qt::Key_Right);
    // A key down records the code and a key up its negation, so one click gives the pair.
    EXPECT_EQ(tools.keys, QList<int>({39, -39}));
}

TEST_F(ToolDispatch, TheHoverHighlightShowsTheObjectUnderThePointer)
{
    const clsCollObj::Object ellipse = addObject(ObjectType::Ellipse, QRect(100, 100, 200, 100));
    const clsCollObj::Object line = addObject(ObjectType::Line, QRect(QPoint(500, 100), QPoint(700, 300)));
    const clsCollObj::Object box = addObject(ObjectType::Rectangle, QRect(100, 400, 100, 100));
    // The rectangle is selected, so the third probe lands on a selected object.
    box->setSelected(true);
    vlm::DocumentCanvas &canvas = *window->picDoc();

    // The point (200,150) in dots lies inside the ellipse's box, and the highlight takes that box,
    // whose top-left is (100,100) converted to canvas pixels.
    QPoint over = onCanvas(200, 150);
    window->canvasInput().picDoc_MouseMove(Qt::NoButton, 0, over.x(), over.y());
    EXPECT_TRUE(canvas.shpHighlight.visible);
    EXPECT_TRUE(canvas.shpHighlight.isOval);
    EXPECT_EQ(canvas.shpHighlight.box.topLeft(), onCanvas(100, 100));
    EXPECT_TRUE(ellipse->isHightlighted());
    EXPECT_FALSE(canvas.lineHighlight.visible);

    // The point (600,200) lies on the line from (500,100) to (700,300), so the line highlight
    // shows and the oval is cleared.
    over = onCanvas(600, 200);
    window->canvasInput().picDoc_MouseMove(Qt::NoButton, 0, over.x(), over.y());
    EXPECT_FALSE(canvas.shpHighlight.visible);
    EXPECT_FALSE(ellipse->isHightlighted());
    ASSERT_TRUE(canvas.lineHighlight.visible);
    EXPECT_EQ(canvas.lineHighlight.line, QLine(onCanvas(500, 100), onCanvas(700, 300)));

    // No highlight over a selected object.
    over = onCanvas(150, 450);
    window->canvasInput().picDoc_MouseMove(Qt::NoButton, 0, over.x(), over.y());
    EXPECT_FALSE(canvas.shpHighlight.visible);
    EXPECT_FALSE(canvas.lineHighlight.visible);

    // The highlight takes no capture, and leaving the canvas removes it.
    over = onCanvas(200, 150);
    window->canvasInput().picDoc_MouseMove(Qt::NoButton, 0, over.x(), over.y());
    EXPECT_TRUE(canvas.shpHighlight.visible);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    QEvent leave(QEvent::Leave);
    // A plain Leave event sent to the canvas is enough to clear the highlight and the object's
    // flag.
    QApplication::sendEvent(&canvas, &leave);
    EXPECT_FALSE(canvas.shpHighlight.visible);
    EXPECT_FALSE(ellipse->isHightlighted());

    // Only the object-selection tool highlights.
    useTool(ToolNumber::Rectangle);
    // The same point as before no longer highlights once a creating tool is current.
    window->canvasInput().picDoc_MouseMove(Qt::NoButton, 0, over.x(), over.y());
    EXPECT_FALSE(canvas.shpHighlight.visible);
}

TEST_F(ToolDispatch, EachToolHasItsPointer)
{
    struct Case {
        int32_t tool;
        int32_t code;      // the canvas's pointer code
        const char *named; // or the named pointer
    };
    // Cases with a name expect the code 99 together with that named pointer's picture and hot
    // spot. The others compare only the code.
    const Case cases[] = {
        {0, 0, nullptr},
        {ToolNumber::ObjectSelection, 0, nullptr},
        {ToolNumber::AreaSelection, 2, nullptr},
        {ToolNumber::Line, 2, nullptr},
        {ToolNumber::Rectangle, 2, nullptr},
        {ToolNumber::Ellipse, 2, nullptr},
        {ToolNumber::Gradient, 99, "GRADIENT"},
        {ToolNumber::BucketFill, 99, "FILLCOLOR"},
        {ToolNumber::Zoom, 99, "ZOOMP"},
        {ToolNumber::Brush, 99, "PAINTBRUSH"},
        {ToolNumber::Eraser, 99, "PAINTBRUSH"},
        {ToolNumber::ColorPicker, 99, "COLORPICKER"},
        {ToolNumber::ClipArt, 99, "CLIPART"},
        {ToolNumber::Image, 2, nullptr},
        {ToolNumber::Text, 3, nullptr},
        {ToolNumber::DatabaseField, 99, "DBFIELD"},
        {ToolNumber::Barcode, 99, "BARCODE"},
        {ToolNumber::AutoNumber, 99, "AUTONUMBER"},
        {ToolNumber::DatabasePicture, 99, "DATABASEIMAGEFIELD"},
        {19, 0, nullptr},
    };
    QImage previous;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tool);
        useTool(c.tool);
        tools.resets = 0;
        host.refreshedFor.clear();
        // false sets the pointer on this window only; the last part of the test passes true.
        modDocumentManagement::setToolMousePointer(window, false);
        const QWidget &canvas = *window->picDoc();
        EXPECT_EQ(clsCursorControl::pointerOf(canvas), c.code);
        // Another tool than the object selection ends the selection.
        EXPECT_EQ(tools.resets, c.tool == ToolNumber::ObjectSelection ? 0 : 1);
        EXPECT_EQ(host.refreshedFor.size(), c.tool == ToolNumber::ObjectSelection ? 0 : 1);
        if (!c.named)
            continue;
        const QCursor expected = vlm::namedCursor(QString::fromLatin1(c.named));
        EXPECT_EQ(canvas.cursor().pixmap().toImage(), expected.pixmap().toImage());
        EXPECT_EQ(canvas.cursor().hotSpot(), expected.hotSpot());
        // Every name has a picture of its own.
        EXPECT_NE(expected.pixmap().toImage(), vlm::namedCursor(QStringLiteral("ZOOM")).pixmap().toImage());
    }
    // For all windows: every open window gets the pointer.
    frmVLDoc *other = newWindow();
    useTool(ToolNumber::Text);
    // true spreads the pointer to every open window, so the second window also gets the Text
    // tool's code 3.
    modDocumentManagement::setToolMousePointer(window, true);
    EXPECT_EQ(clsCursorControl::pointerOf(*other->picDoc()), 3);
    EXPECT_EQ(clsCursorControl::pointerOf(*window->picDoc()), 3);
}

} // namespace
