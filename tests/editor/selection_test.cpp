// The object-selection tool on the canvas, driven by mouse and key events:
// selecting by click, Shift or Ctrl click and band, dragging within the
// motion limits, resizing from a handle, the arrow keys, and the undo step
// that each commit records.

#include "tests/editor/editorfixture.h"

#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsLine.h"
#include "document/objects/clsObject.h"
#include "document/objects/objectfactory.h"
#include "document/objects/objecttype.h"
#include "document/services.h"
#include "editor/clsEditHistory.h"
#include "editor/documentcanvas.h"
#include "editor/modDrag.h"
#include "editor/modSelection.h"
#include "editor/services.h"
#include "editor/toolpalette.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <chrono>

namespace {

using vlm::DocumentCanvas;
using vlm::test::EditorTest;

// Each test gets a shown business-card window at 100% zoom with editing installed. The helpers add
// objects to the current layer and send mouse and key events straight to the canvas, then read
// back the selection, handles, ghosts and undo history.
class Selection : public EditorTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, so editing can be installed and the window shown on
        // top of it.
        EditorTest::SetUp();
        installEditing();
        window = shownWindow(DocumentType::BusinessCard);
        // A fatal failure in SetUp stops the test before its body runs, so no test body meets a
        // null window.
        ASSERT_TRUE(window);
        // At 100% one dot is one canvas pixel, so the tests' click points are also dot
        // coordinates. Other zooms scale this: at 50% the pixel 75 is the dot 150.
        zoom(100);
    }
    void TearDown() override
    {
        // The tool palette is reset before the base teardown, so a tool that a test picked, such
        // as the rectangle tool, is not left for the next test.
        vlm::toolPalette().reset();
        EditorTest::TearDown();
    }

    // The level is a percentage. The canvas is redrawn with all layers, and the handles move with
    // it, as AZoomPutsTheHandlesWhereTheObjectNowIs checks.
    void zoom(int32_t level) { window->redisplayCanvas(level, true, RenderFlag::AllLayers); }
    clsCollObj &objects() { return *window->getDocLayers().getCurrentLayer()->getObjects(); }
    clsEditHistory &history() { return *vlm::editHistory(*window->getDocumentData()); }
    vlm::DocumentCanvas &canvas() { return *window->picDoc(); }

    // A rectangle of the box (dots, corners inclusive) in front.
    clsCollObj::Object rectangle(QRect dots, const QString &name)
    {
        // For example, {0, 100, 101, 100} spans x 0 to 100, which DraggingStopsAtTheMotionLimits
        // relies on.
        auto object = std::make_shared<clsObject>();
        object->setObjectData(ObjectType::Rectangle, vlm::ObjectFactory::create(ObjectType::Rectangle).get());
        object->reshapeObject(dots.x(), dots.y(), dots.width(), dots.height());
        object->setObjectName(name);
        objects().addObject(object);
        // The shared object is returned so a test can read its box after a move or resize has
        // changed it in place.
        return object;
    }
    clsCollObj::Object line(QLine dots, const QString &name)
    {
        // Builds a line object from the two ends and adds it to the current layer under the given
        // name, for selectedNames.
        clsLine data;
        data.setX1(dots.x1());
        data.setY1(dots.y1());
        data.setX2(dots.x2());
        data.setY2(dots.y2());
        auto object = std::make_shared<clsObject>();
        object->setObjectData(ObjectType::Line, &data);
        object->setObjectName(name);
        objects().addObject(object);
        return object;
    }
    static QRect boxOf(const clsObject &object)
    {
        // The box is copied into a QRect with the same x, y, width and height, so it compares
        // directly with the rectangles given to rectangle().
        const clsBoundingBox box = *object.getBoundingBox();
        return {box.getX(), box.getY(), box.getWidth(), box.getHeight()};
    }
    static QLine endsOf(const clsObject &object)
    {
        // The reference dynamic_cast throws std::bad_cast when the object holds no clsLine, so
        // call this only on objects made by line().
        const auto &data = dynamic_cast<const clsLine &>(*object.getObjectData());
        return {data.getX1(), data.getY1(), data.getX2(), data.getY2()};
    }
    QStringList selectedNames()
    {
        QStringList names;
        const std::shared_ptr<clsCollObj> selection = window->getSelectedObjects();
        // The collection counts from 1 up to and including its size. Its order is the selection's
        // own: after clicking a and Shift-clicking b, the list reads b, a.
        for (int32_t i = 1; i <= selection->getNumberOfObjects(); ++i)
            names << selection->getObjectItem(i)->getObjectName();
        return names;
    }
    QString activeName()
    {
        const clsCollObj::Object active = objects().getActiveObject();
        // An empty string stands for no active object.
        return active ? active->getObjectName() : QString();
    }
    // Reads the newest undo entry, so call it only after a step has been recorded.
    EditOperationKind lastStep() { return history().getBackwardHistory().getLastItem()->getOperationKind(); }

    // Mouse events as the system sends them to a widget of the canvas.
    static void mouse(QWidget &widget, QEvent::Type type, QPoint point, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = {})
    {
        // The global position is mapped from the widget, as the system supplies both. sendEvent
        // delivers at once, so the result can be checked on the very next line.
        QMouseEvent event(type, QPointF(point), QPointF(widget.mapToGlobal(point)), button, buttons,
                          modifiers);
        QApplication::sendEvent(&widget, &event);
    }
    void click(QPoint point, Qt::KeyboardModifiers modifiers = {})
    {
        mouse(canvas(), QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton, modifiers);
        // The release names the left button as the one that changed, with no buttons held any
        // more.
        mouse(canvas(), QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
    {
        mouse(canvas(), QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
        // The first move goes to the midpoint: from (150, 150) to (180, 170) it passes (165, 160),
        // so the canvas sees motion before the target. Moves name no changed button while the left
        // one is held.
        mouse(canvas(), QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton, modifiers);
        mouse(canvas(), QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, modifiers);
        mouse(canvas(), QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    // Keys as the canvas gets them: a held key repeats as presses with
    // auto-repeat releases between them.
    void key(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers = {}, bool autoRepeat = false)
    {
        // The event carries only the key and modifiers, with no text.
        QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
        QApplication::sendEvent(&canvas(), &event);
    }
    void holdKey(Qt::Key pressed, int presses, Qt::KeyboardModifiers modifiers = {})
    {
        // For three presses the canvas gets a press, an auto-repeat release, an auto-repeat press,
        // an auto-repeat release, an auto-repeat press, then one real release. With one press it
        // is just a press and a release.
        for (int i = 0; i < presses; ++i) {
            key(QEvent::KeyPress, pressed, modifiers, i > 0);
            if (i + 1 < presses)
                key(QEvent::KeyRelease, pressed, modifiers, true);
        }
        // Only this last release has autoRepeat false. The key tests expect their commit to happen
        // here.
        key(QEvent::KeyRelease, pressed, modifiers);
    }
    std::vector<DocumentCanvas::Handle> shownHandles()
    {
        std::vector<DocumentCanvas::Handle> shown;
        // Each handle is copied by value, so the returned list can be kept and indexed after later
        // events.
        for (const auto &handle : canvas().shownHandles())
            shown.push_back(*handle);
        return shown;
    }
    // A point of a handle, in its own pixels, on the canvas.
    static QPoint on(const DocumentCanvas::Handle &handle, QPoint point)
    {
        // For example, on(handle, {2, 2}) is two pixels right of and below the handle's top-left,
        // a point inside it. Negative offsets reach outside, as the top-middle resize uses.
        return handle.geometry.topLeft() + point;
    }

    // Set in SetUp; every test body can rely on it being non-null.
    frmVLDoc *window = nullptr;
};

TEST_F(Selection, AClickSelectsTheFrontObjectAtThePoint)
{
    const clsCollObj::Object back = rectangle({0, 0, 200, 200}, "back");
    const clsCollObj::Object front = rectangle({100, 100, 200, 200}, "front");
    // Only back covers (50, 50), and one selected rectangle shows eight handles.
    click({50, 50});
    EXPECT_EQ(selectedNames(), QStringList{"back"});
    EXPECT_EQ(shownHandles().size(), 8u);
    // The selected object lies behind the other at this point: the front
    // one is hit.
    click({150, 150});
    EXPECT_EQ(selectedNames(), QStringList{"front"});
    EXPECT_EQ(activeName(), "front");
    // A plain click neither leaves a drag running nor records an undo step.
    EXPECT_EQ(window->drag().getDragState(), DragState::None);
    EXPECT_EQ(history().getBackwardHistoryCount(), 0);
    // A click on empty canvas ends the selection.
    click({500, 500});
    EXPECT_TRUE(selectedNames().isEmpty());
    EXPECT_TRUE(shownHandles().empty());
}

TEST_F(Selection, ShiftAndCtrlClicksToggleObjects)
{
    rectangle({0, 0, 100, 100}, "a");
    rectangle({300, 0, 100, 100}, "b");
    click({50, 50});
    click({350, 50}, Qt::ShiftModifier);
    // The Shift-clicked object comes first in the selection and becomes the active one.
    EXPECT_EQ(selectedNames(), (QStringList{"b", "a"}));
    EXPECT_EQ(activeName(), "b");
    // Two selected: the handles carry no resize cursors.
    EXPECT_EQ(shownHandles().size(), 16u);
    // Ctrl-click on the active one unselects it; the first selected becomes
    // active.
    click({350, 50}, Qt::ControlModifier);
    EXPECT_EQ(selectedNames(), QStringList{"a"});
    EXPECT_EQ(activeName(), "a");
    // Ctrl-click on the only selected object: nothing selected, nothing
    // active, no move started.
    click({50, 50}, Qt::ControlModifier);
    EXPECT_TRUE(selectedNames().isEmpty());
    EXPECT_EQ(activeName(), QString());
    EXPECT_EQ(window->drag().getDragState(), DragState::None);
    EXPECT_TRUE(shownHandles().empty());
    EXPECT_EQ(history().getBackwardHistoryCount(), 0);
}

TEST_F(Selection, DraggingStopsAtTheMotionLimits)
{
    // Two objects spanning x 0 to 100 and 300 to 400 on a page 1050 wide.
    const clsCollObj::Object first = rectangle({0, 100, 101, 100}, "first");
    const clsCollObj::Object second = rectangle({300, 100, 101, 100}, "second");
    click({50, 150});
    click({350, 150}, Qt::ShiftModifier);
    // While the drag lasts only the ghost moves.
    mouse(canvas(), QEvent::MouseButtonPress, {50, 150}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(window->drag().getMotionLimits(), (vlm::MotionLimits{-50, -49, 800, 650}));
    // The pointer asks for 450 dots to the left, but at the release the objects have moved only
    // 100 of them.
    mouse(canvas(), QEvent::MouseMove, {-400, 150}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(canvas().ghosts().outlines().size(), 2u);
    // The object itself stays at x 0 until the release.
    EXPECT_EQ(boxOf(*first).x(), 0);
    mouse(canvas(), QEvent::MouseButtonRelease, {-400, 150}, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(canvas().ghosts().isEmpty());
    // The first one lies just left of the page.
    EXPECT_EQ(boxOf(*first).x(), -100);
    EXPECT_EQ(boxOf(*second).x(), 200);
    // A move of two objects is recorded as one step for the whole layer.
    ASSERT_EQ(history().getBackwardHistoryCount(), 1);
    EXPECT_EQ(lastStep(), EditOperationKind::ModifyLayer);
    EXPECT_EQ(shownHandles().size(), 16u);

    // To the right until the second's left edge reaches the page's right
    // edge (from inside the second: the first's right-middle handle lies
    // at x 0).
    drag({250, 150}, {2250, 150});
    EXPECT_EQ(boxOf(*second).x(), 1050);
    EXPECT_EQ(boxOf(*first).x(), 750);
    // Each undo reverses one of the two recorded moves, and after both the object at index 2 is
    // back at x 0.
    window->undoLastEdit();
    window->undoLastEdit();
    EXPECT_EQ(boxOf(*window->getDocLayers().getCurrentLayer()->getObjects()->getObjectItem(2)).x(), 0);
}

TEST_F(Selection, AMoveOfOneObjectIsAModifyObjectStepAndBackAtTheStartIsNothing)
{
    const clsCollObj::Object box = rectangle({100, 100, 100, 100}, "box");
    // The pointer moves (30, 20), and so does the box: 100, 100 becomes 130, 120.
    drag({150, 150}, {180, 170});
    EXPECT_EQ(boxOf(*box), QRect(130, 120, 100, 100));
    ASSERT_EQ(history().getBackwardHistoryCount(), 1);
    // A single object's move is a ModifyObject step, not the ModifyLayer step of a multi-object
    // move.
    EXPECT_EQ(lastStep(), EditOperationKind::ModifyObject);
    EXPECT_TRUE(vlm::documentNeedsSaving(*window->getDocumentData()));

    // Out and back to the starting point: no change, no step.
    mouse(canvas(), QEvent::MouseButtonPress, {150, 150}, Qt::LeftButton, Qt::LeftButton);
    mouse(canvas(), QEvent::MouseMove, {300, 300}, Qt::NoButton, Qt::LeftButton);
    mouse(canvas(), QEvent::MouseMove, {150, 150}, Qt::NoButton, Qt::LeftButton);
    mouse(canvas(), QEvent::MouseButtonRelease, {150, 150}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(boxOf(*box), QRect(130, 120, 100, 100));
    EXPECT_EQ(history().getBackwardHistoryCount(), 1);

    // Shift during a mouse drag does not move the ghost: the release
    // commits the drag as the mouse left it.
    mouse(canvas(), QEvent::MouseButtonPress, {150, 150}, Qt::LeftButton, Qt::LeftButton);
    mouse(canvas(), QEvent::MouseMove, {160, 150}, Qt::NoButton, Qt::LeftButton);
    key(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    key(QEvent::KeyPress, Qt::Key_A);
    mouse(canvas(), QEvent::MouseButtonRelease, {160, 150}, Qt::LeftButton, Qt::NoButton);
    // The key presses during the drag change nothing: the box moves by the mouse's 10 dots, from
    // 130 to 140.
    EXPECT_EQ(boxOf(*box), QRect(140, 120, 100, 100));
}

TEST_F(Selection, AHandleResizesItsEdgesAndOnlyTheLeftButtonStartsIt)
{
    // The box spans dots 100 to 200 on both axes, so its corners lie at 100 and 200.
    const clsCollObj::Object box = rectangle({100, 100, 101, 101}, "box");
    click({150, 150});
    std::vector<DocumentCanvas::Handle> handles = shownHandles();
    ASSERT_EQ(handles.size(), 8u);
    // Handle 5 is the bottom-right corner, handle 2 the top middle.
    const DocumentCanvas::Handle corner = handles[4];
    // Handles are numbered from 1 in the order shownHandles() returns them, so index 4 is handle
    // 5.
    EXPECT_EQ(corner.geometry.center(), QPoint(200, 200));
    EXPECT_EQ(corner.number, 5);
    EXPECT_EQ(corner.cursor, Qt::SizeFDiagCursor);

    // The right button starts nothing.
    mouse(canvas(), QEvent::MouseButtonPress, on(corner, {2, 2}), Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(window->drag().getDragState(), DragState::None);
    mouse(canvas(), QEvent::MouseButtonRelease, {200, 200}, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(shownHandles().size(), 8u);

    mouse(canvas(), QEvent::MouseButtonPress, on(corner, {2, 2}), Qt::LeftButton, Qt::LeftButton);
    // Only the left press, two pixels inside the handle, puts the drag into Resizing with the
    // handle's number.
    EXPECT_EQ(window->drag().getDragState(), DragState::Resizing);
    EXPECT_EQ(window->drag().getDragHandle(), 5);
    mouse(canvas(), QEvent::MouseMove, {250, 230}, Qt::NoButton, Qt::LeftButton);
    mouse(canvas(), QEvent::MouseButtonRelease, {250, 230}, Qt::LeftButton, Qt::NoButton);
    // The bottom-right corner follows the pointer from (200, 200) to (250, 230). The width grows
    // from 101 to 151 and the height from 101 to 131, while the top-left stays.
    EXPECT_EQ(boxOf(*box), QRect(100, 100, 151, 131));
    EXPECT_EQ(lastStep(), EditOperationKind::ModifyObject);

    // The handles are read again because the resize moved them.
    handles = shownHandles();
    ASSERT_EQ(handles.size(), 8u);
    mouse(canvas(), QEvent::MouseButtonPress, on(handles[1], {2, 2}), Qt::LeftButton, Qt::LeftButton);
    // The pointer goes 40 pixels up from inside handle 2. The top edge moves from 100 to 60 and
    // the height grows from 131 to 171, while the width and the bottom edge stay.
    mouse(canvas(), QEvent::MouseMove, on(handles[1], {2, -38}), Qt::NoButton, Qt::LeftButton);
    mouse(canvas(), QEvent::MouseButtonRelease, on(handles[1], {2, -38}), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(boxOf(*box), QRect(100, 60, 151, 171));
    // Each resize commits its own step, two in all.
    EXPECT_EQ(history().getBackwardHistoryCount(), 2);
}

TEST_F(Selection, AMoveOverAHandleRemovesTheHoverHighlightAndShowsThePosition)
{
    rectangle({100, 100, 101, 101}, "under");
    const clsCollObj::Object selected = rectangle({150, 150, 101, 101}, "selected");
    // (220, 220) lies only inside the selected rectangle, which spans 150 to 250.
    click({220, 220});
    // The pointer over the object below highlights it.
    mouse(canvas(), QEvent::MouseMove, {120, 120}, Qt::NoButton, Qt::NoButton);
    ASSERT_TRUE(canvas().shpHighlight.visible);
    // Handle 1 of the selected one lies over the object below.
    const QPoint over = on(shownHandles()[0], {2, 2});
    mouse(canvas(), QEvent::MouseMove, over, Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(canvas().shpHighlight.visible);
    // The readout shows the pointer over the handle in dots.
    EXPECT_EQ(host.position, QStringLiteral("%1 , %2").arg(over.x()).arg(over.y()));
}

TEST_F(Selection, TheBandSelectsLinesWithAnyPartInsideAndBoxesThatMeetIt)
{
    // met overlaps the band from 150 to 200, while outside starts at x 600 and beside runs along x
    // 300, both past the band's edge.
    rectangle({150, 150, 100, 100}, "met");
    rectangle({600, 100, 100, 100}, "outside");
    line({120, 120, 180, 180}, "inside");
    line({120, 120, 400, 120}, "crossing");
    line({300, 50, 300, 400}, "beside");
    // Every point of the band has x + y of at most 400, while every point of cornerMiss has x + y
    // of 420. The line therefore passes the band's corner without entering it.
    line({120, 300, 300, 120}, "cornerMiss");
    // The band spans dots 100 to 200 on both axes.
    drag({100, 100}, {200, 200});
    // The band's rectangle is hidden again once the mouse is released.
    EXPECT_FALSE(canvas().shpDoc.visible);
    // The selection lists the hit objects in the reverse of the order they were added, and the
    // first of them is active. A band selection records no step.
    EXPECT_EQ(selectedNames(), (QStringList{"crossing", "inside", "met"}));
    EXPECT_EQ(activeName(), "crossing");
    EXPECT_EQ(history().getBackwardHistoryCount(), 0);
}

TEST_F(Selection, TheBandOverTheMiddleOfALineSelectsItWithNeitherEndInside)
{
    line({100, 100, 950, 500}, "long");
    // Between x 450 and 600 the line runs from about y 265 to y 335, inside the band's 250 to 350,
    // while both of its ends lie outside the band.
    drag({450, 250}, {600, 350});
    EXPECT_EQ(selectedNames(), QStringList{"long"});
    // A selected line shows two handles, not eight.
    EXPECT_EQ(shownHandles().size(), 2u);
}

TEST_F(Selection, AClickBesideTheCanvasTakesTheFocusAndEndsTheSelection)
{
    rectangle({100, 100, 101, 101}, "box");
    zoom(25); // the canvas leaves room beside it
    // At 25% the box spans pixels 25 to 50, so (37, 37) hits it.
    click({37, 37});
    ASSERT_EQ(selectedNames(), QStringList{"box"});
    ASSERT_EQ(shownHandles().size(), 8u);
    QWidget &client = *window->frame().client;
    // This point, four pixels right of and below the canvas, is part of the client and has no
    // child widget, so the press goes to the client itself.
    const QPoint beside(canvas().geometry().right() + 4, canvas().geometry().bottom() + 4);
    ASSERT_TRUE(client.rect().contains(beside));
    ASSERT_EQ(client.childAt(beside), nullptr);
    mouse(client, QEvent::MouseButtonPress, beside, Qt::LeftButton, Qt::LeftButton);
    mouse(client, QEvent::MouseButtonRelease, beside, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(selectedNames().isEmpty());
    EXPECT_TRUE(shownHandles().empty());
    EXPECT_EQ(activeName(), QString());
    // The client takes the focus away from the canvas.
    EXPECT_EQ(QApplication::focusWidget(), &client);
}

TEST_F(Selection, OneRightKeyAtHalfZoomMovesTwoDotsAsOneStep)
{
    const clsCollObj::Object box = rectangle({100, 100, 100, 100}, "box");
    zoom(50);
    // At 50% the pixel (75, 75) is the dot (150, 150), inside the box.
    click({75, 75});
    // One press at 50% moves the box by one canvas pixel, which is two dots.
    holdKey(Qt::Key_Right, 1);
    EXPECT_EQ(boxOf(*box).topLeft(), QPoint(102, 100));
    EXPECT_EQ(history().getBackwardHistoryCount(), 1);
    // The real release ends the key move.
    EXPECT_FALSE(window->drag().isKeyPressed());
    // Held for three presses: one commit at the release.
    holdKey(Qt::Key_Down, 3);
    // Three presses of two dots each move the box down six, from 100 to 106, and the held key
    // records only one step.
    EXPECT_EQ(boxOf(*box).topLeft(), QPoint(102, 106));
    EXPECT_EQ(history().getBackwardHistoryCount(), 2);
    EXPECT_EQ(shownHandles().size(), 8u);
}

TEST_F(Selection, ShiftWithArrowsResizesTheFarEdgesWithoutAnEarlierMove)
{
    struct Case {
        bool isLine;
        Qt::Key arrow;
        QRect box;  // rectangle afterwards
        QLine ends; // line afterwards
    };
    const Case cases[] = {
        {false, Qt::Key_Right, QRect(100, 100, 107, 101), {}},
        {false, Qt::Key_Down, QRect(100, 100, 101, 107), {}},
        {true, Qt::Key_Right, {}, QLine(100, 100, 206, 200)},
        {true, Qt::Key_Down, {}, QLine(100, 100, 200, 206)},
    };
    for (const Case &c : cases) {
        // Each case starts from an empty layer and a fresh, empty history, so the step count
        // covers only this case's key.
        objects().clearAllObjects();
        vlm::editHistory(*window->getDocumentData())->assignObject(clsEditHistory());
        const clsCollObj::Object object =
            c.isLine ? line({100, 100, 200, 200}, "line") : rectangle({100, 100, 101, 101}, "box");
        // At 50% each of the three Shift presses adds two dots. The rectangle's width 101 becomes
        // 107 and the line's far end 200 becomes 206, while the top-left or the first end stays.
        zoom(50);
        modSelection::selectAll(window);
        holdKey(c.arrow, 3, Qt::ShiftModifier);
        if (c.isLine)
            EXPECT_EQ(endsOf(*object), c.ends) << c.arrow;
        else
            EXPECT_EQ(boxOf(*object), c.box) << c.arrow;
        EXPECT_EQ(history().getBackwardHistoryCount(), 1) << c.arrow;
    }
}

TEST_F(Selection, ShiftFromRightToDownCommitsTheFirstResize)
{
    const clsCollObj::Object box = rectangle({100, 100, 101, 101}, "box");
    modSelection::selectAll(window);
    // At 100% each press is one dot, and Down is pressed while Right is still held.
    key(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
    key(QEvent::KeyPress, Qt::Key_Down, Qt::ShiftModifier);
    key(QEvent::KeyRelease, Qt::Key_Down, Qt::ShiftModifier);
    // Both resizes apply, one dot each. Pressing Down commits Right's resize as its own step, so
    // there are two steps in all.
    EXPECT_EQ(boxOf(*box), QRect(100, 100, 102, 102));
    EXPECT_EQ(history().getBackwardHistoryCount(), 2);
}

TEST_F(Selection, TheContextMenuKeyOpensTheEditMenuAtTheOnlySelectedObject)
{
    rectangle({100, 120, 50, 50}, "a");
    rectangle({300, 120, 50, 50}, "b");
    zoom(50);
    // At 50% the pixel (60, 70) is the dot (120, 140), inside a.
    click({60, 70});
    key(QEvent::KeyPress, Qt::Key_Menu);
    key(QEvent::KeyRelease, Qt::Key_Menu);
    // At the object's corner in canvas pixels.
    ASSERT_EQ(host.editPopups.size(), 1);
    // a's top-left dot (100, 120) is the canvas pixel (50, 60) at this zoom, mapped to global
    // coordinates.
    EXPECT_EQ(host.editPopups[0], canvas().mapToGlobal(QPoint(50, 60)));
    // Two selected: nothing.
    click({160, 70}, Qt::ShiftModifier);
    key(QEvent::KeyPress, Qt::Key_Menu);
    EXPECT_EQ(host.editPopups.size(), 1);
}

TEST_F(Selection, EscapeDuringAKeyboardMoveChangesNothing)
{
    const clsCollObj::Object box = rectangle({100, 100, 100, 100}, "box");
    click({150, 150});
    key(QEvent::KeyPress, Qt::Key_Left);
    // The auto-repeat press keeps the key move going and shows its ghost.
    key(QEvent::KeyPress, Qt::Key_Left, {}, true);
    EXPECT_FALSE(canvas().ghosts().isEmpty());
    key(QEvent::KeyPress, Qt::Key_Escape);
    // Escape drops the ghost and ends the key state before the key is even released.
    EXPECT_TRUE(canvas().ghosts().isEmpty());
    EXPECT_FALSE(window->drag().isKeyPressed());
    key(QEvent::KeyRelease, Qt::Key_Left);
    // The later release finds no move to commit.
    EXPECT_EQ(boxOf(*box), QRect(100, 100, 100, 100));
    EXPECT_EQ(history().getBackwardHistoryCount(), 0);
    EXPECT_EQ(shownHandles().size(), 8u);
}

TEST_F(Selection, ANudgeThatRoundsToNoDotRecordsNothing)
{
    const clsCollObj::Object box = rectangle({100, 100, 100, 100}, "box");
    zoom(200);
    // At 200% the pixel (300, 300) is the dot (150, 150).
    click({300, 300});
    // One canvas pixel at 200% is half a dot, which rounds to no move at all.
    holdKey(Qt::Key_Right, 1);
    EXPECT_EQ(boxOf(*box).topLeft(), QPoint(100, 100));
    EXPECT_EQ(history().getBackwardHistoryCount(), 0);
    // Nothing changed, so the document is not marked as needing saving.
    EXPECT_FALSE(vlm::documentNeedsSaving(*window->getDocumentData()));
}

TEST_F(Selection, SelectAllOnAnObjectLayerAndUnselectAll)
{
    rectangle({0, 0, 100, 100}, "a");
    rectangle({300, 0, 100, 100}, "b");
    vlm::toolPalette().setCurrentTool(ToolNumber::Rectangle);
    // Select All switches the tool to object selection even while the rectangle tool is chosen.
    modSelection::selectAll(window);
    EXPECT_EQ(vlm::toolPalette().currentTool(), ToolNumber::ObjectSelection);
    EXPECT_EQ(selectedNames(), (QStringList{"b", "a"}));
    EXPECT_EQ(activeName(), "b");
    EXPECT_EQ(shownHandles().size(), 16u);
    modSelection::unSelectAll(window);
    EXPECT_TRUE(selectedNames().isEmpty());
    EXPECT_TRUE(shownHandles().empty());
    // A hidden layer selects nothing.
    window->getDocLayers().getCurrentLayer()->setVisible(false);
    modSelection::selectAll(window);
    EXPECT_TRUE(selectedNames().isEmpty());
}

TEST_F(Selection, SelectAllOnAPaintLayerShowsTheBandOverTheCanvas)
{
    window->getDocLayers().getCurrentLayer()->setDrawMode(LayerDrawMode::Paint);
    modSelection::selectAll(window);
    // On a paint layer, Select All switches to area selection instead of selecting objects. The
    // band then covers the canvas from 0, 0 to its full width and height.
    EXPECT_EQ(vlm::toolPalette().currentTool(), ToolNumber::AreaSelection);
    EXPECT_TRUE(canvas().shpDoc.visible);
    EXPECT_EQ(canvas().shpDoc.box, QRect(0, 0, canvas().width(), canvas().height()));
}

TEST_F(Selection, AZoomPutsTheHandlesWhereTheObjectNowIs)
{
    rectangle({100, 100, 101, 101}, "box");
    click({150, 150});
    ASSERT_EQ(shownHandles().size(), 8u);
    EXPECT_EQ(shownHandles()[4].geometry.center(), QPoint(200, 200));
    // At 50% the box's corners at dots 100 and 200 lie at pixels 50 and 100, and the handles move
    // there.
    zoom(50);
    ASSERT_EQ(shownHandles().size(), 8u);
    EXPECT_EQ(shownHandles()[0].geometry.center(), QPoint(50, 50));
    EXPECT_EQ(shownHandles()[4].geometry.center(), QPoint(100, 100));
}

TEST_F(Selection, ActivationShowsTheHandlesAgain)
{
    rectangle({0, 0, 100, 100}, "a");
    click({50, 50});
    window->deactivate();
    EXPECT_TRUE(shownHandles().empty());
    // Activation shows all eight handles again without a new click.
    window->Form_Activate();
    EXPECT_EQ(shownHandles().size(), 8u);
}

// Select All on ten thousand objects: their eighty thousand handles are
// drawn on the canvas's overlay, and selecting, painting and selecting none
// take seconds, not minutes (as a widget a handle, they froze the window).
TEST_F(Selection, SelectAllOnTenThousandObjectsTakesSeconds)
{
    // Each rectangle is 8 by 5 dots, with 100 to a row, 10 dots apart across and 6 apart down, so
    // no two overlap.
    for (int i = 0; i < 10000; ++i)
        rectangle({(i % 100) * 10, (i / 100) * 6, 8, 5}, QStringLiteral("r%1").arg(i));
    using Clock = std::chrono::steady_clock;
    // The clock starts after the objects exist, so only selecting, painting and unselecting are
    // timed.
    const auto start = Clock::now();
    modSelection::selectAll(window);
    canvas().repaint();
    // processEvents lets the events queued by the repaint run inside the timed span.
    QApplication::processEvents();
    EXPECT_EQ(window->getSelectedObjects()->getNumberOfObjects(), 10000);
    // Eight handles for each of the ten thousand objects.
    EXPECT_EQ(canvas().shownHandles().size(), 80000u);
    // The handle loaded last lies on top of all.
    const DocumentCanvas::Handle top = shownHandles().back();
    EXPECT_EQ(canvas().handleAt(on(top, {2, 2}))->number, top.number);
    EXPECT_TRUE(canvas().findChildren<QWidget *>().isEmpty());
    modSelection::unSelectAll(window);
    canvas().repaint();
    QApplication::processEvents();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_TRUE(selectedNames().isEmpty());
    // Unselecting all unloads every handle rather than only hiding them.
    EXPECT_TRUE(canvas().loadedHandles().empty());
    EXPECT_LT(seconds, 5.0);
}

} // namespace
