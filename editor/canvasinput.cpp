/*
 * Turns a document window's canvas mouse and key events into tool actions. The constructor
 * installs handlers on the canvas that round pointer positions to whole pixels and call the
 * picDoc_ and imgSelector_ methods. These check the button, the current layer and the tool, then
 * pass a gesture's press, moves and release to dispatchTool. dispatchTool routes by the tool's
 * row: band and line tools draw the canvas overlays and create the object on release, and the
 * other tools go to the selection and paint services. gestureDispatched_ ties a gesture's phases
 * together, and the hover highlight uses the canvas's two highlight overlays.
 */
#include "editor/canvasinput.h"

#include "common/failures.h"
#include "common/modError.h"
#include "common/modNumericHandler.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsObject.h"
#include "editor/canvastools.h"
#include "editor/clsCursorControl.h"
#include "editor/documentcanvas.h"
#include "editor/documenthost.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "editor/modDocumentOperations.h"
#include "editor/objectcreators.h"
#include "editor/services.h"
#include "editor/toolpalette.h"
#include "editor/tooltable.h"
#include "editor/zoomsteps.h"
#include "platform/rounding.h"

#include <QKeyEvent>

namespace {

using vlm::ToolPhase;

// The phases as integers, to match the int32 phase that the dispatch switches on.
constexpr int32_t Down = int32_t(ToolPhase::Down);
constexpr int32_t Move = int32_t(ToolPhase::Move);
constexpr int32_t Up = int32_t(ToolPhase::Up);

constexpr int ShiftKey = 16;
constexpr int CtrlKey = 17;

int32_t rounded(double value)
{
    // Canvas positions are fractional and are rounded half to even: 2.5 gives 2 and 3.5 gives 4.
    return int32_t(vlm::roundHalfEven(value));
}

QPoint roundedPoint(QPointF point)
{
    return {rounded(point.x()), rounded(point.y())};
}

// The row of a tool; tools of no row do nothing on the canvas.
const vlm::ToolRow &rowOf(int32_t tool)
{
    // A default row, returned by reference, so that callers need no null check for a tool without
    // a row.
    static const vlm::ToolRow none{};
    const vlm::ToolRow *row = vlm::toolRow(tool);
    return row ? *row : none;
}

// The zoom tool and the colour picker take the right button too.
bool takesRightButton(int32_t tool)
{
    return rowOf(tool).takesRightButton;
}

// Either service may be missing; every caller checks for nullptr.
vlm::PaintTools *paintService()
{
    return vlm::services::paintTools.current();
}

vlm::SelectionTool *selectionService()
{
    return vlm::services::selectionTool.current();
}

} // namespace

namespace vlm {

void resetSelection(frmVLDoc &window)
{
    if (SelectionTool *selection = selectionService())
        selection->resetSelection(window);
}

// ---- the handlers ------------------------------------------------------------------

CanvasInput::CanvasInput(frmVLDoc &window)
    : window_(window)
{
    // One rounding rule shared by every mouse handler.
    auto point = [](const CanvasMouse &mouse) { return roundedPoint(mouse.position); };
    CanvasMouseHandlers handlers;
    handlers.pressed = [this, point](const CanvasMouse &mouse) {
        const QPoint p = point(mouse);
        picDoc_MouseDown(mouse.button, shiftState(mouse.modifiers), p.x(), p.y());
    };
    handlers.moved = [this, point](const CanvasMouse &mouse) {
        const QPoint p = point(mouse);
        // Hovering over a handle with no button held clears the highlight and updates the position
        // readout. No move is dispatched.
        if (mouse.overHandle && mouse.buttons == Qt::NoButton) {
            // Over a handle no object is highlighted.
            unHighlightObject();
            window_.setPositionValues(p.x(), p.y());
            return;
        }
        picDoc_MouseMove(mouse.buttons, shiftState(mouse.modifiers), p.x(), p.y());
    };
    handlers.handlePressed = [this, point](int32_t handle, const CanvasMouse &mouse) {
        const QPoint p = point(mouse);
        imgSelector_MouseDown(handle, mouse.button, p.x(), p.y());
    };
    handlers.released = [this, point](const CanvasMouse &mouse) {
        const QPoint p = point(mouse);
        picDoc_MouseUp(mouse.button, shiftState(mouse.modifiers), p.x(), p.y());
    };
    handlers.doubleClicked = [this](const CanvasMouse &) { picDoc_DblClick(); };
    handlers.left = [this] { unHighlightObject(); };
    // The handlers capture this, so the destructor installs empty ones before the object goes
    // away.
    canvas().setMouseHandlers(std::move(handlers));
}

CanvasInput::~CanvasInput()
{
    canvas().setMouseHandlers({});
}

DocumentCanvas &CanvasInput::canvas() const
{
    return *window_.picDoc();
}

bool CanvasInput::isCurrentLayerHidden() const
{
    const clsCollLayers::Layer layer = window_.getDocLayers().getCurrentLayer();
    // A missing layer does not count as hidden.
    return layer && !layer->isVisible();
}

void CanvasInput::picDoc_MouseDown(Qt::MouseButton button, int shiftState, int32_t x, int32_t y)
{
    // Reset first, so a press that returns early leaves the later moves and release undispatched.
    gestureDispatched_ = false;
    handlingFailures(
        AnyFailure,
        [&] {
            canvas().setFocus();
            int32_t tool = toolPalette().currentTool();
            // The left button always counts; the right button counts only for tools whose row
            // takes it.
            if (button != Qt::LeftButton && !(button == Qt::RightButton && takesRightButton(tool)))
                return;
            if (isCurrentLayerHidden())
                return;
            // Any tool other than object selection clears the current selection.
            if (tool != ToolNumber::ObjectSelection)
                resetSelection(window_);
            window_.newCursorControl().captureCursorEvents();
            if (tool == ToolNumber::AreaSelection) {
                window_.newCursorControl().captureCursorEvents();
                const OverlayShape &band = canvas().shpDoc;
                // A press inside a visible area band hands over to moveAreaSelection. If no paint
                // service is installed, or it declines, nothing is dispatched.
                if (band.visible && band.box.contains(x, y)) {
                    PaintTools *paint = paintService();
                    if (!paint || !paint->moveAreaSelection(window_, QPoint(x, y)))
                        return;
                    // The tool is read again, since moving the area can change the current tool.
                    tool = toolPalette().currentTool();
                }
            }
            // Marked before the dispatch, so the gesture's moves and release follow it.
            gestureDispatched_ = true;
            // Kept for the colour picker, whose moves arrive with no button.
            gestureButton_ = button;
            dispatchTool(tool, Down, button, shiftState, QPoint(x, y));
        },
        [this](const Error &error) {
            // On failure, capture is released and the gesture unmarked, so the following moves and
            // release reach no tool.
            window_.releaseCursorControl();
            gestureDispatched_ = false;
            modError::reportError(QStringLiteral("picDoc_MouseDown"), error);
        });
}

void CanvasInput::picDoc_MouseMove(Qt::MouseButtons buttons, int shiftState, int32_t x, int32_t y)
{
    reportingFailures(QStringLiteral("picDoc_MouseMove"), [&] {
        // Only the active document window reacts to moves.
        if (modDocumentManagement::activeDocumentWindow() != &window_)
            return;
        window_.setPositionValues(x, y);
        const int32_t tool = toolPalette().currentTool();
        // Tools that follow the pointer get every move, whether or not the left button is held.
        if (rowOf(tool).followsPointer)
            if (PaintTools *paint = paintService())
                paint->followPointer(window_, tool, buttons.testFlag(Qt::LeftButton), QPoint(x, y));
        if (buttons != Qt::NoButton) {
            // A held button drives the tool only when the press was dispatched and the layer is
            // visible.
            if (gestureDispatched_ && !isCurrentLayerHidden())
                dispatchTool(tool, Move, Qt::NoButton, shiftState, QPoint(x, y));
            return;
        }
        // With no button held, the selection tool highlights within the canvas, edges included.
        // Anywhere else the highlight is cleared.
        if (tool == ToolNumber::ObjectSelection && x >= 0 && y >= 0 && x <= canvas().width()
            && y <= canvas().height())
            highlightObject(x, y);
        else
            unHighlightObject();
    });
}

void CanvasInput::picDoc_MouseUp(Qt::MouseButton button, int shiftState, int32_t x, int32_t y)
{
    // Read and cleared first, so that an early return or a failure still ends the gesture.
    const bool dispatched = gestureDispatched_;
    gestureDispatched_ = false;
    handlingFailures(
        AnyFailure,
        [&] {
            // Capture is released before anything else, even on a hidden layer.
            window_.releaseCursorControl();
            if (isCurrentLayerHidden())
                return;
            const int32_t tool = toolPalette().currentTool();
            // A right release for a tool that does not take the right button opens the edit menu
            // at the pointer's screen position.
            if (button == Qt::RightButton && !takesRightButton(tool)) {
                if (DocumentHost *host = services::documentHost.current())
                    host->popupEditMenu(canvas().mapToGlobal(QPoint(x, y)));
                return;
            }
            // Only a gesture whose press was dispatched gets its release.
            if (dispatched)
                dispatchTool(tool, Up, button, shiftState, QPoint(x, y));
        },
        [this](const Error &error) {
            // A failure hides both the rubber band and the rubber line.
            canvas().linDoc.visible = false;
            canvas().shpDoc.visible = false;
            canvas().update();
            modError::reportError(QStringLiteral("picDoc_MouseUp"), error);
        });
}

void CanvasInput::imgSelector_MouseDown(int32_t handle, Qt::MouseButton button, int32_t x, int32_t y)
{
    gestureDispatched_ = false;
    reportingFailures(QStringLiteral("imgSelector_MouseDown"), [&] {
        // Only the left button resizes: a right press would start a resize
        // that no release ends.
        if (button != Qt::LeftButton || toolPalette().currentTool() != ToolNumber::ObjectSelection)
            return;
        SelectionTool *selection = selectionService();
        if (!selection)
            return;
        // Capture starts and the gesture is marked only after selectorMouseDown returns without a
        // failure.
        selection->selectorMouseDown(window_, handle, QPoint(x, y));
        window_.newCursorControl().captureCursorEvents();
        gestureDispatched_ = true;
    });
}

void CanvasInput::picDoc_DblClick()
{
    reportingFailures(QStringLiteral("picDoc_DblClick"), [&] {
        const clsCollLayers::Layer layer = window_.getDocLayers().getCurrentLayer();
        // A double click edits only with the selection tool on a layer in object draw mode.
        if (toolPalette().currentTool() != ToolNumber::ObjectSelection || !layer
            || layer->getDrawMode() != LayerDrawMode::Object)
            return;
        // An installed objectCreation service takes the request. Otherwise a ToolCreators for this
        // window edits the properties.
        if (ObjectCreation *standIn = services::objectCreation.current())
            standIn->editObjectProperties(window_);
        else
            ToolCreators(window_).editObjectProperties();
    });
}

void CanvasInput::picDoc_KeyDown(int keyCode, int shiftState)
{
    reportingFailures(QStringLiteral("picDoc_KeyDown"), [&] {
        const bool rubberShown = canvas().shpDoc.visible || canvas().linDoc.visible;
        // While a rubber band or line is shown, Shift and Ctrl keep the capture so the drag
        // continues. Any other key, or any key with no band shown, releases it.
        if (!(rubberShown && (keyCode == ShiftKey || keyCode == CtrlKey)))
            window_.releaseCursorControl();
        if (SelectionTool *selection = selectionService())
            selection->keyDown(window_, keyCode, shiftState);
    });
}

void CanvasInput::picDoc_KeyUp(int keyCode, int shiftState)
{
    reportingFailures(QStringLiteral("picDoc_KeyUp"), [&] {
        if (SelectionTool *selection = selectionService())
            selection->keyUp(window_, keyCode, shiftState);
    });
}

// ---- the dispatch ------------------------------------------------------------------

// Which tool does what in each phase; the move phase runs only while a
// button is held, the press of the gesture having been dispatched.
void CanvasInput::dispatchTool(int32_t tool, int32_t phase, Qt::MouseButton button, int shiftState,
                               QPoint point)
{
    const int32_t x = point.x(), y = point.y();
    const ToolRow &row = rowOf(tool);
    // Tools with a band are handled by the band. Only ToolBand::None falls through to the gesture
    // switch.
    switch (row.band) {
    case ToolBand::Line: drawLine(row, x, y, phase, shiftState); return;
    case ToolBand::Box:
    case ToolBand::Oval:
    case ToolBand::Placed: dispatchBand(row, phase, shiftState, point); return;
    case ToolBand::None: break;
    }
    PaintTools *paint = paintService();
    switch (row.gesture) {
    case ToolGesture::Selection:
        // The left button's press and release; the moves between them.
        if (SelectionTool *selection = selectionService();
            selection && (phase == Move || button == Qt::LeftButton))
            selection->selection(window_, ToolPhase(phase), shiftState, point);
        return;
    case ToolGesture::BucketFill:
        // The bucket fill acts once, on the press.
        if (phase == Down && paint)
            paint->bucketFill(window_, point);
        return;
    case ToolGesture::Zoom:
        // The zoom acts on the press and passes the button and shift state on.
        if (phase == Down)
            modDocumentOperations::zoomDocument(&window_, button, shiftState);
        return;
    case ToolGesture::Stroke:
        if (paint)
            paint->stroke(window_, tool, ToolPhase(phase), shiftState, point);
        return;
    case ToolGesture::PickColor:
        // The colour picker acts on the press, and on moves only inside the canvas. It uses the
        // pressed button, since moves carry none.
        if (paint
            && (phase == Down
                || (phase == Move && x >= 0 && y >= 0 && x <= canvas().width() && y <= canvas().height())))
            paint->pickColor(window_, gestureButton_, point);
        return;
    case ToolGesture::None: return;
    }
}

// The band of a box, oval or placing tool: drawn from the press, following
// the pointer unless the tool places its object at the pressed point; at
// the release the tool's creator, or for a tool without one (the area
// selection) the band kept as the selected area.
void CanvasInput::dispatchBand(const ToolRow &row, int32_t phase, int shiftState, QPoint point)
{
    const int32_t x = point.x(), y = point.y();
    switch (phase) {
    case Down: drawShape(row, x, y, Down, shiftState); return;
    case Move:
        // A placing tool's band stays where it was pressed.
        if (row.band != ToolBand::Placed)
            drawShape(row, x, y, Move, shiftState);
        return;
    default: break;
    }
    // A tool that needs a drag goes through drawShape, which checks the band's size before
    // creating anything.
    if (row.needsDrag) {
        drawShape(row, x, y, Up, shiftState);
        return;
    }
    // A creator without a drag creates at once, with no size check.
    if (row.creator) {
        createObject(row);
        return;
    }
    // A band of a pixel or less selects nothing.
    OverlayShape &band = canvas().shpDoc;
    // Example: a band 1 pixel wide is hidden and selects nothing.
    if (band.box.width() <= 1 || band.box.height() <= 1) {
        band.visible = false;
        canvas().update();
    }
    // The host refreshes its controls, whether the band was kept or hidden.
    if (DocumentHost *host = services::documentHost.current())
        host->refreshControls(&window_);
}

void CanvasInput::createObject(const ToolRow &row)
{
    // An installed objectCreation service takes precedence and gets the tool's number. Otherwise
    // the row's creator runs on a ToolCreators for this window.
    if (ObjectCreation *standIn = services::objectCreation.current())
        standIn->createObject(window_, row.number);
    else if (row.creator)
        (ToolCreators(window_).*row.creator)();
    // Both overlays are hidden after creating, for band and line tools alike.
    canvas().shpDoc.visible = false;
    canvas().linDoc.visible = false;
    canvas().update();
}

// ---- the rubber band and line ------------------------------------------------------

void CanvasInput::drawShape(const ToolRow &row, int32_t x, int32_t y, int32_t phase, int shiftState)
{
    OverlayShape &band = canvas().shpDoc;
    CanvasDrag &drag = window_.drag();
    handlingFailures(
        AnyFailure,
        [&] {
            switch (phase) {
            case Down:
                // The press point is stored in the drag, so shapeRestrain can measure each move
                // from it.
                drag.setAreaStartPoint(x, y);
                band.isLine = false;
                band.isOval = row.band == ToolBand::Oval;
                // The band starts as an empty box at the press point.
                band.box = QRect(x, y, 0, 0);
                band.visible = true;
                break;
            case Move:
                // shapeRestrain writes band.box from the start point, the pointer and the shift
                // state.
                modDocumentOperations::shapeRestrain(
                    shiftState, QPoint(drag.getAreaStartX(), drag.getAreaStartY()), QPoint(x, y), band.box);
                break;
            default:
                // A band of a pixel or less creates nothing.
                if (band.box.width() <= 1 || band.box.height() <= 1) {
                    band.visible = false;
                    break;
                }
                createObject(row);
                break;
            }
            // The canvas repaints after every phase.
            canvas().update();
        },
        [&](const Error &error) {
            // On failure the band is hidden before the report.
            band.visible = false;
            canvas().update();
            modError::reportError(QStringLiteral("drawShape"), error);
        });
}

void CanvasInput::drawLine(const ToolRow &row, int32_t x, int32_t y, int32_t phase, int shiftState)
{
    OverlayShape &line = canvas().linDoc;
    handlingFailures(
        AnyFailure,
        [&] {
            switch (phase) {
            case Down:
                line.isLine = true;
                // The line starts with both ends at the press point.
                line.line = QLine(x, y, x, y);
                line.visible = true;
                break;
            case Move:
                // The first end stays fixed; lineFreeEnd places the second from the pointer and
                // the shift state.
                line.line.setP2(modDocumentOperations::lineFreeEnd(shiftState, line.line.p1(), QPoint(x, y)));
                break;
            // A release always goes to createObject, even for a line of zero length.
            default: createObject(row); break;
            }
            canvas().update();
        },
        [&](const Error &error) {
            line.visible = false;
            canvas().update();
            modError::reportError(QStringLiteral("drawLine"), error);
        });
}

// ---- the hover highlight -----------------------------------------------------------

void CanvasInput::highlightObject(int32_t x, int32_t y)
{
    reportingFailures(QStringLiteral("highlightObject"), [&] {
        const clsCollLayers::Layer layer = window_.getDocLayers().getCurrentLayer();
        if (!layer || !layer->getObjects())
            return;
        const clsDocument &document = *window_.getDocumentData();
        // The pointer is converted to document units and rounded, the units isPointOnObject uses.
        const int32_t dx = rounded(document.screenToDocument(x));
        const int32_t dy = rounded(document.screenToDocument(y));
        const clsCollObj &objects = *layer->getObjects();
        clsCollObj::Object hit;
        // The first object in collection order that contains the point wins; the loop stops there.
        for (int32_t i = 1; i <= objects.getNumberOfObjects() && !hit; ++i)
            if (const clsCollObj::Object object = objects.getObjectItem(i);
                object && object->isPointOnObject(dx, dy))
                hit = object;
        // No hit, or a hit on a selected object, clears the highlight.
        if (!hit || hit->isSelected()) {
            unHighlightObject();
            return;
        }
        // An object already highlighted needs no new overlay or repaint.
        if (hit->isHightlighted())
            return;
        // Any earlier highlight is cleared before the new one is drawn.
        unHighlightObject();
        auto screen = [&document](double dots) { return rounded(document.documentToScreen(dots)); };
        OverlayShape &box = canvas().shpHighlight;
        OverlayShape &line = canvas().lineHighlight;
        box.visible = line.visible = false;
        // Objects with two ends get the line overlay. Others with a bounding box get the box
        // overlay, drawn oval when their outline is an ellipse.
        if (const std::optional<QLine> ends = hit->getObjectData()->getEnds()) {
            line.isLine = true;
            line.line = QLine(screen(ends->x1()), screen(ends->y1()), screen(ends->x2()), screen(ends->y2()));
            line.visible = true;
        } else if (const std::optional<clsBoundingBox> bounds = hit->getBoundingBox()) {
            box.isLine = false;
            box.isOval = hit->getObjectData()->outline() == GhostOverlay::Shape::Ellipse;
            // Width and height are converted on their own, each rounded half to even.
            box.box = QRect(screen(bounds->getXMin()), screen(bounds->getYMin()), screen(bounds->getWidth()),
                            screen(bounds->getHeight()));
            box.visible = true;
        }
        // The flag makes the test above skip repeated hovers over the same object.
        hit->setHightlighted(true);
        canvas().update();
    });
}

void CanvasInput::unHighlightObject()
{
    reportingFailures(QStringLiteral("unHighlightObject"), [&] {
        OverlayShape &box = canvas().shpHighlight;
        OverlayShape &line = canvas().lineHighlight;
        // With no highlight shown, neither the layer walk nor the repaint runs.
        if (!box.visible && !line.visible)
            return;
        box.visible = line.visible = false;
        if (const clsCollLayers::Layer layer = window_.getDocLayers().getCurrentLayer();
            layer && layer->getObjects())
            layer->getObjects()->unHighlightObject();
        canvas().update();
    });
}

} // namespace vlm
