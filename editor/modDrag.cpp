/*
 * Handles the object-selection tool's mouse and keyboard input on a document canvas. A click picks
 * or toggles objects, a drag on empty canvas draws a selection band, and a drag of a selected
 * object or of a handle moves or resizes their ghosts. Arrow keys drive the same paths through a
 * key cursor. Drag state lives in the window's drag record (state, start and end points, handle,
 * motion limits, key-pressed flag, key cursor) and in keyShiftState. A mouse drag runs mouse-down,
 * then initializeMovement or selectorMouseDown, then repeated moves, then mouse-up and
 * resetCoordinates, which erases the ghost, applies the offset in dots and records an edit step.
 */
#include "editor/modDrag.h"

#include "common/failures.h"
#include "common/modError.h"
#include "document/geometry/clsBoundingBox.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsObject.h"
#include "editor/canvasinput.h"
#include "editor/canvastools.h"
#include "editor/clsCursorControl.h"
#include "editor/clsEditHistory.h"
#include "editor/clsEditOperation.h"
#include "editor/documentcanvas.h"
#include "editor/documenthost.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentOperations.h"
#include "editor/modEditOperations.h"
#include "editor/modSelection.h"
#include "editor/pictureboxwidget.h"
#include "editor/picturelimits.h"
#include "editor/services.h"
#include "editor/toolpalette.h"
#include "platform/rounding.h"

#include <limits>

namespace {

using vlm::ToolPhase;

namespace Key {
constexpr int Shift = 16;
constexpr int Escape = 27;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Delete = 46;
constexpr int ContextMenu = 93;
} // namespace Key

// Shift states with only that one modifier held.
constexpr int ShiftAlone = 1;
constexpr int CtrlAlone = 2;
// The four-arrow size pointer of a move.
constexpr int32_t SizePointer = 5;

// The shift state of the last key that started or continued a keyboard
// move; another shift state ends the move.
int16_t keyShiftState = 0;

bool isArrow(int keyCode)
{
    // The four arrow codes 37 to 40 are consecutive, so the range holds all of them and nothing
    // else.
    return keyCode >= Key::Left && keyCode <= Key::Down;
}

int32_t toDots(const frmVLDoc &window, int32_t pixels)
{
    // Canvas pixels to document dots, rounded half to even, so 2.5 dots becomes 2 and 3.5 becomes
    // 4.
    return int32_t(vlm::roundHalfEven(window.getDocumentData()->screenToDocument(pixels)));
}

int32_t toPixels(const frmVLDoc &window, int32_t dots)
{
    return int32_t(vlm::roundHalfEven(window.getDocumentData()->documentToScreen(dots)));
}

clsCollLayers::Layer currentLayer(const frmVLDoc &window)
{
    return window.getDocLayers().getCurrentLayer();
}

bool isPaintLayer(const clsLayer &layer)
{
    return layer.getDrawMode() == LayerDrawMode::Paint;
}

// Its handles drag its two ends, not the edges of a box.
bool isLine(const clsObject &object)
{
    const std::shared_ptr<vlm::DrawingObject> data = object.getObjectData();
    // An object without drawing data is never treated as a line.
    return data && data->outline() == vlm::GhostOverlay::Shape::Line;
}

vlm::DocumentHost *host()
{
    return vlm::services::documentHost.current();
}

void refreshControls(frmVLDoc &window)
{
    if (vlm::DocumentHost *documentHost = host())
        documentHost->refreshControls(&window);
}

// The edge offsets (xmin, ymin, xmax, ymax) that dragging the handle by
// (dx, dy) gives; a line's second end takes the far edges.
struct EdgeOffsets {
    int32_t xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    bool isZero() const { return xmin == 0 && ymin == 0 && xmax == 0 && ymax == 0; }
};

EdgeOffsets handleOffsets(int32_t handle, bool line, int32_t dx, int32_t dy)
{
    // Handle 1 drags a line's first end; every other handle drags its second end.
    if (line)
        return handle == 1 ? EdgeOffsets{dx, dy, 0, 0} : EdgeOffsets{0, 0, dx, dy};
    // Handles go round the box from the top-left corner: 1 top-left, 2 top, 3 top-right, 4 right,
    // 5 bottom-right, 6 bottom, 7 bottom-left, 8 left. Handle 3 dragged by (5,-2) gives
    // {0,-2,5,0}. An unknown handle gives no offsets.
    switch (handle) {
    case 1: return {dx, dy, 0, 0};
    case 2: return {0, dy, 0, 0};
    case 3: return {0, dy, dx, 0};
    case 4: return {0, 0, dx, 0};
    case 5: return {0, 0, dx, dy};
    case 6: return {0, 0, 0, dy};
    case 7: return {dx, 0, 0, dy};
    case 8: return {dx, 0, 0, 0};
    default: return {};
    }
}

// The drag's offset from its start to the point, in dots.
QPoint dragOffset(const frmVLDoc &window, QPoint point)
{
    // Measured from the drag's start point each time, not from the last point, and converted per
    // axis.
    return {toDots(window, point.x() - window.drag().getCursorStartX()),
            toDots(window, point.y() - window.drag().getCursorStartY())};
}

// Moves a ghost from the previous end to the point: the offsets of both
// are turned into edge offsets by `edges`.
template <typename Edges>
void drawGhost(frmVLDoc &window, clsCollObj &selection, int32_t x, int32_t y, int32_t moveActivity,
               Edges edges)
{
    // The old end is read before it is overwritten, so the ghost can be taken from the old offsets
    // to the new ones in one call.
    const QPoint previousEnd(window.drag().getCursorEndX(), window.drag().getCursorEndY());
    window.drag().setCursorEndPoint(x, y);
    const EdgeOffsets previous = edges(dragOffset(window, previousEnd));
    const EdgeOffsets next = edges(dragOffset(window, QPoint(x, y)));
    selection.moveGhostImage(window.picDoc()->ghosts(), previous.xmin, previous.ymin, previous.xmax,
                             previous.ymax, next.xmin, next.ymin, next.xmax, next.ymax,
                             window.getDocumentData()->getScaleMethodAndRatio(), moveActivity);
    // Schedules a repaint of the canvas so the moved ghost shows.
    window.picDoc()->update();
}

void refreshRulers(frmVLDoc &window)
{
    // Both rulers are repainted once a drag ends.
    window.frame().picRuler->update();
    window.frame().picRulerV->update();
}

// The canvas dispatch's object-selection tool.
class DragSelectionTool final : public vlm::SelectionTool {
public:
    void selection(frmVLDoc &window, ToolPhase phase, int shiftState, QPoint point) override
    {
        // Splits the dispatch's point into the coordinates the module's functions take.
        modDrag::selection(&window, phase, shiftState, point.x(), point.y());
    }
    void selectorMouseDown(frmVLDoc &window, int32_t handle, QPoint point) override
    {
        modDrag::selectorMouseDown(&window, handle, point.x(), point.y());
    }
    void keyDown(frmVLDoc &window, int keyCode, int shiftState) override
    {
        modDrag::documentKeyDown(&window, keyCode, shiftState);
    }
    void keyUp(frmVLDoc &window, int keyCode, int shiftState) override
    {
        modDrag::documentKeyUp(&window, keyCode, shiftState);
    }
    void resetSelection(frmVLDoc &window) override { modDrag::resetSelection(&window); }
};

} // namespace

namespace modDrag {

void selection(frmVLDoc *window, ToolPhase phase, int shiftState, int32_t x, int32_t y)
{
    if (!window)
        return;
    switch (phase) {
    case ToolPhase::Down: documentMouseDown(window, shiftState, x, y); return;
    case ToolPhase::Move:
        // The pointer stays inside the clipping of the drag: the point is
        // where the clipped cursor would be.
        if (const clsCursorControl *control = window->cursorControl();
            control && !control->clipRectangle().isEmpty()) {
            const QWidget &canvas = *window->picDoc();
            // Goes through global coordinates, because the clip rectangle is kept in screen terms.
            const QPoint confined = canvas.mapFromGlobal(control->confine(canvas.mapToGlobal(QPoint(x, y))));
            x = confined.x();
            y = confined.y();
        }
        documentMouseMove(window, shiftState, x, y);
        return;
    case ToolPhase::Up: documentMouseUp(window, shiftState, x, y); return;
    }
}

void documentMouseDown(frmVLDoc *window, int shiftState, int32_t x, int32_t y)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("documentMouseDown"), [&] {
        const clsCollLayers::Layer layer = currentLayer(*window);
        if (!layer)
            return;
        clsCollObj &objects = *layer->getObjects();
        // The hit test is made in dots, against the current layer only.
        const int32_t px = toDots(*window, x), py = toDots(*window, y);
        clsCollObj::Object hit;
        // The first object in the layer's order that holds the point wins; later ones under it are
        // ignored.
        for (int32_t i = 1; i <= objects.getNumberOfObjects() && !hit; ++i)
            if (const clsCollObj::Object object = objects.getObjectItem(i);
                object && object->isPointOnObject(px, py))
                hit = object;
        if (!hit) {
            initiateAreaSelection(window, x, y);
            return;
        }
        // When the old handles cannot be unloaded, the click does nothing.
        if (!objects.unloadSelectors())
            return;
        // Shift alone or Ctrl alone toggles the object in or out of the selection, but on a paint
        // layer a click always acts as a plain click.
        if ((shiftState == ShiftAlone || shiftState == CtrlAlone) && !isPaintLayer(*layer)) {
            hit->setSelected(!hit->isSelected());
            if (hit->isSelected()) {
                objects.setActiveObject(hit);
            } else if (objects.getActiveObject() == hit) {
                // Unselecting the active object makes the first object still selected the active
                // one.
                const std::shared_ptr<clsCollObj> selected = objects.getSelection();
                objects.setActiveObject(selected->getObjectItem(1));
            }
        } else {
            // A plain click on an unselected object makes it the only selection. A click on an
            // already selected object keeps the others, so the whole group can be dragged.
            if (!hit->isSelected()) {
                for (int32_t i = 1; i <= objects.getNumberOfObjects(); ++i)
                    objects.getObjectItem(i)->setSelected(false);
                hit->setSelected(true);
            }
            objects.setActiveObject(hit);
        }
        if (window->getSelectedObjects()->getNumberOfObjects() > 0)
            initializeMovement(window, x, y, false);
        else
            refreshControls(*window); // the last selected object was unselected: no move shows it
    });
}

void documentMouseMove(frmVLDoc *window, int shiftState, int32_t x, int32_t y)
{
    if (!window)
        return;
    switch (window->drag().getDragState()) {
    // With no drag this grows the band, which does nothing when the band is hidden.
    case DragState::None: updateAreaSelection(window, shiftState, x, y); return;
    case DragState::Moving:
        vlm::reportingFailures(QStringLiteral("moveObjects"), [&] { moveObjects(window, x, y); });
        return;
    case DragState::Resizing:
        vlm::reportingFailures(QStringLiteral("resizeObjects"), [&] { resizeObjects(window, x, y, 1); });
        return;
    default: return;
    }
}

void documentMouseUp(frmVLDoc *window, int, int32_t, int32_t)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("documentMouseUp"), [&] {
        // Without a move or resize, releasing the button finishes the band instead.
        if (window->drag().getDragState() == DragState::None) {
            terminateAreaSelection(window);
            return;
        }
        if (window->getSelectedObjects()->getNumberOfObjects() == 0)
            return;
        // The canvas takes focus so later arrow keys reach this tool. The commit must run before
        // the drag state is cleared, because resetCoordinates reads it to choose between move and
        // resize.
        window->picDoc()->setFocus();
        resetCoordinates(window);
        showHandles(window, true);
        window->canvasInput().unHighlightObject();
        window->drag().setDragState(DragState::None);
        refreshRulers(*window);
    });
}

// ---- the band ----------------------------------------------------------------------

void initiateAreaSelection(frmVLDoc *window, int32_t x, int32_t y)
{
    if (!window)
        return;
    vlm::OverlayShape &band = window->picDoc()->shpDoc;
    vlm::handlingFailures(
        vlm::AnyFailure,
        [&] {
            // The earlier selection is cleared first, so the band selects afresh.
            resetSelection(window);
            window->drag().setAreaStartPoint(x, y);
            band.isLine = false;
            band.isOval = false;
            // The band starts as an empty box at the press point, in pixels.
            band.box = QRect(x, y, 0, 0);
            band.visible = true;
            window->picDoc()->update();
        },
        [&](const vlm::Error &error) {
            // On a failure the band is hidden, so no stale band stays on the canvas.
            band.visible = false;
            window->picDoc()->update();
            modError::reportError(QStringLiteral("initiateAreaSelection"), error);
        });
}

void updateAreaSelection(frmVLDoc *window, int shiftState, int32_t x, int32_t y)
{
    if (!window || !window->picDoc()->shpDoc.visible)
        return;
    vlm::OverlayShape &band = window->picDoc()->shpDoc;
    vlm::handlingFailures(
        vlm::AnyFailure,
        [&] {
            // The band runs from the press point to the pointer, shaped by the shift state, so
            // Shift gives a square.
            modDocumentOperations::shapeRestrain(
                shiftState, QPoint(window->drag().getAreaStartX(), window->drag().getAreaStartY()),
                QPoint(x, y), band.box);
            window->picDoc()->update();
        },
        [&](const vlm::Error &error) {
            band.visible = false;
            window->picDoc()->update();
            modError::reportError(QStringLiteral("updateAreaSelection"), error);
        });
}

void terminateAreaSelection(frmVLDoc *window)
{
    if (!window)
        return;
    vlm::OverlayShape &band = window->picDoc()->shpDoc;
    // Nothing is selected in paint mode, or when no band is showing.
    if (vlm::toolPalette().isPaintMode() || !band.visible)
        return;
    vlm::handlingFailures(
        vlm::AnyFailure,
        [&] {
            const clsCollLayers::Layer layer = currentLayer(*window);
            if (layer) {
                // The box is normalized to a positive size. Its width and height are turned into
                // dots apart from its corner, so the area's extent is rounded on its own.
                const QRect box = band.box.normalized();
                const clsBoundingBox area(toDots(*window, box.left()), toDots(*window, box.top()),
                                          toDots(*window, box.width()), toDots(*window, box.height()));
                clsCollObj &objects = *layer->getObjects();
                for (int32_t i = 1; i <= objects.getNumberOfObjects(); ++i) {
                    clsObject &object = *objects.getObjectItem(i);
                    bool meets = false;
                    // Objects with two ends are tested by their segment against the area, and all
                    // others by whether their bounding box meets it. An object with neither is
                    // never selected.
                    if (const std::optional<QLine> ends = object.getObjectData()->getEnds())
                        meets = area.isLineInsideBoundingBox(ends->x1(), ends->y1(), ends->x2(), ends->y2());
                    else if (const std::optional<clsBoundingBox> bounds = object.getBoundingBox())
                        meets = area.intersectsWith(&*bounds);
                    if (meets)
                        object.setSelected(true);
                }
                // The first selected object in layer order becomes the active one.
                if (const std::shared_ptr<clsCollObj> selected = objects.getSelection();
                    selected->getNumberOfObjects() > 0)
                    objects.setActiveObject(selected->getObjectItem(1));
            }
            band.visible = false;
            window->picDoc()->update();
            // The handles and command states follow only when the handles loaded.
            if (loadSelectors(window)) {
                showHandles(window, true);
                refreshControls(*window);
            }
        },
        [&](const vlm::Error &error) {
            band.visible = false;
            window->picDoc()->update();
            modError::reportError(QStringLiteral("terminateAreaSelection"), error);
        });
}

// ---- moving ------------------------------------------------------------------------

void initializeMovement(frmVLDoc *window, int32_t &x, int32_t &y, bool fromKeyboard)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("initializeMovement"), [&] {
        const std::shared_ptr<clsCollObj> selection = window->getSelectedObjects();
        if (selection->getNumberOfObjects() == 0)
            return;
        // The mouse path loads handles and confines the pointer. The keyboard path sets the key
        // flag and moves the start to the middle of the first selected object's scaled box,
        // written back through x and y. Without a box, the given point stays.
        if (!fromKeyboard) {
            if (!loadSelectors(window))
                return;
            window->restrictCursorToPicBox();
            window->showNewPointer(SizePointer);
        } else {
            window->drag().setKeyPressed(true);
            if (std::optional<clsBoundingBox> box = selection->getObjectItem(1)->getBoundingBox()) {
                box->scaleBox(window->getDocumentData()->getScaleMethodAndRatio());
                x = box->getX() + box->getWidth() / 2;
                y = box->getY() + box->getHeight() / 2;
            }
        }
        beginMovement(window, x, y);
        // The limits are computed in dots from the start point and then turned back into canvas
        // pixels.
        const vlm::MotionLimits dots =
            calculateMotionConstraint(window, toDots(*window, x), toDots(*window, y));
        const vlm::MotionLimits limits{toPixels(*window, dots.left), toPixels(*window, dots.top),
                                       toPixels(*window, dots.right), toPixels(*window, dots.bottom)};
        window->drag().setMotionLimits(limits);
        // Only a mouse move clips the real pointer, here in screen coordinates. A keyboard move is
        // checked against the stored limits instead.
        if (!fromKeyboard) {
            const QPoint topLeft = window->picDoc()->mapToGlobal(QPoint(limits.left, limits.top));
            const QPoint bottomRight = window->picDoc()->mapToGlobal(QPoint(limits.right, limits.bottom));
            window->restrictCursorMovement(topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y());
        }
    });
}

vlm::MotionLimits calculateMotionConstraint(frmVLDoc *window, int32_t x, int32_t y)
{
    if (!window)
        return {};
    return vlm::reportingFailures(QStringLiteral("calculateMotionConstraint"), [&] {
        // The sums below can pass the int32 range, so they are worked in 64 bits and clamped. With
        // no boxes the extremes stay at the int32 ends, which leaves the limits nearly open.
        int64_t minRight = std::numeric_limits<int32_t>::max(),
                minBottom = std::numeric_limits<int32_t>::max();
        int64_t maxLeft = std::numeric_limits<int32_t>::min(), maxTop = std::numeric_limits<int32_t>::min();
        const std::shared_ptr<clsCollObj> selection = window->getSelectedObjects();
        for (int32_t i = 1; i <= selection->getNumberOfObjects(); ++i) {
            const std::optional<clsBoundingBox> box = selection->getObjectItem(i)->getBoundingBox();
            if (!box)
                continue;
            minRight = std::min<int64_t>(minRight, box->getXMax());
            maxLeft = std::max<int64_t>(maxLeft, box->getXMin());
            minBottom = std::min<int64_t>(minBottom, box->getYMax());
            maxTop = std::max<int64_t>(maxTop, box->getYMin());
        }
        const int64_t width = window->getDocWidth(), height = window->getDocHeight();
        auto clamped = [](int64_t value) {
            return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                               std::numeric_limits<int32_t>::max()));
        };
        // Each limit lets the pointer go until some selected object's far edge reaches the page
        // edge. Pointer x 50 with a box from 20 to 40 on a page 100 wide gives left 10 and right
        // 130. At 10 the box's right edge sits at 0; at 130 its left edge sits at 100.
        return vlm::MotionLimits{clamped(x - minRight), clamped(y - minBottom), clamped(x + width - maxLeft),
                                 clamped(y + height - maxTop)};
    });
}

void beginMovement(frmVLDoc *window, int32_t x, int32_t y)
{
    showHandles(window, false);
    // The state is Moving before the first ghost, and the start point is set first, so that ghost
    // is drawn at zero offset.
    window->drag().setDragState(DragState::Moving);
    window->picDoc()->update();
    window->drag().setCursorStartPoint(x, y);
    moveGhostImage(window, x, y, 0);
}

void moveObjects(frmVLDoc *window, int32_t x, int32_t y)
{
    showHandles(window, false);
    // Activity 1 is the ongoing move; the start passes 0, and the commit and cancel pass 2.
    moveGhostImage(window, x, y, 1);
}

void moveGhostImage(frmVLDoc *window, int32_t x, int32_t y, int32_t moveActivity)
{
    const std::shared_ptr<clsCollObj> selection = window->getSelectedObjects();
    if (selection->getNumberOfObjects() == 0)
        return;
    drawGhost(*window, *selection, x, y, moveActivity, [](QPoint offset) {
        // A move shifts all four edges by the same offset.
        return EdgeOffsets{offset.x(), offset.y(), offset.x(), offset.y()};
    });
}

// ---- resizing ----------------------------------------------------------------------

void selectorMouseDown(frmVLDoc *window, int32_t handle, int32_t x, int32_t y)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("selectorMouseDown"), [&] {
        // Handles resize only with the object-selection tool, only with exactly one object
        // selected, and only when that object is resizable.
        if (vlm::toolPalette().currentTool() != ToolNumber::ObjectSelection)
            return;
        const std::shared_ptr<clsCollObj> selection = window->getSelectedObjects();
        if (selection->getNumberOfObjects() != 1)
            return;
        const clsObject &object = *selection->getObjectItem(1);
        if (!object.isResizable())
            return;
        QPoint start(x, y);
        // A keyboard resize ignores the given point. Handle 4 starts at the middle of the right
        // edge and any other handle at the middle of the bottom edge; a line starts at the end its
        // handle drags. That point is then turned into pixels.
        if (window->drag().isKeyPressed()) {
            // From the keyboard: the middle of the edge that the handle
            // drags, or a line's end.
            if (const std::optional<clsBoundingBox> box = object.getBoundingBox(); box && !isLine(object)) {
                start = handle == 4 ? QPoint(box->getXMax(), (box->getYMin() + box->getYMax()) / 2)
                                    : QPoint((box->getXMin() + box->getXMax()) / 2, box->getYMax());
            } else if (const std::optional<QLine> ends = object.getObjectData()->getEnds()) {
                start = handle == 1 ? ends->p1() : ends->p2();
            }
            start = QPoint(toPixels(*window, start.x()), toPixels(*window, start.y()));
        }
        // Start and end are the same point, so the first ghost from the call below is drawn with
        // no offset.
        window->drag().setCursorStartPoint(start.x(), start.y());
        window->drag().setCursorEndPoint(start.x(), start.y());
        window->drag().setDragHandle(int16_t(handle));
        showHandles(window, false);
        window->picDoc()->update();
        window->drag().setDragState(DragState::Resizing);
        window->drag().setCursorStartPoint(start.x(), start.y());
        resizeObjects(window, start.x(), start.y(), 0);
    });
}

void resizeObjects(frmVLDoc *window, int32_t x, int32_t y, int32_t moveActivity)
{
    const std::shared_ptr<clsCollObj> selection = window->getSelectedObjects();
    if (selection->getNumberOfObjects() != 1)
        return;
    // The handle stored by selectorMouseDown chooses which edges follow the pointer.
    const int32_t handle = window->drag().getDragHandle();
    const bool line = isLine(*selection->getObjectItem(1));
    drawGhost(*window, *selection, x, y, moveActivity,
              [handle, line](QPoint offset) { return handleOffsets(handle, line, offset.x(), offset.y()); });
}

// ---- the commit --------------------------------------------------------------------

void resetCoordinates(frmVLDoc *window)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("resetCoordinates"), [&] {
        const QPoint end(window->drag().getCursorEndX(), window->drag().getCursorEndY());
        // Activity 2 at the last end point erases the ghost before the objects themselves change.
        if (window->drag().getDragState() == DragState::Resizing)
            resizeObjects(window, end.x(), end.y(), 2);
        else
            moveGhostImage(window, end.x(), end.y(), 2);
        const clsCollLayers::Layer layer = currentLayer(*window);
        if (!layer)
            return;
        const std::shared_ptr<clsCollObj> selection = window->getSelectedObjects();
        // Copies of the layer and, for a single selection, of the object, taken before any change,
        // become the undo step's before-state.
        clsLayer layerBefore;
        layerBefore.assignObject(*layer);
        const clsCollObj::Object changed =
            selection->getNumberOfObjects() == 1 ? selection->getObjectItem(1) : clsCollObj::Object();
        clsObject objectBefore;
        if (changed)
            objectBefore.assignObject(*changed);
        // A drag that changed nothing only refreshes the command states.
        if (!resetObjectBounds(window)) {
            refreshControls(*window);
            return;
        }
        clsCollLayers &layers = window->getDocLayers();
        // A paint layer records no step here; its current layer is only drawn again.
        if (isPaintLayer(*layer)) {
            modDocumentOperations::renderFormsDocument(window->picDoc()->box(), window,
                                                       RenderFlag::CurrentLayer, true);
            return;
        }
        auto operation = std::make_shared<clsEditOperation>();
        // One object gives a modify-object step and a redraw of just its area. Several give a
        // modify-layer step and a redraw of the whole current layer.
        if (changed) {
            operation->defineOperationModifyObject(layers.getCurrentLayerIndex(), objectBefore, *changed,
                                                   layer->getObjects()->getObjectPosition(changed.get()));
            vlm::pushEditStep(*window->getDocumentData(), operation);
            modDocumentOperations::updateDocumentAreas(
                window, window->picDoc()->box(), operation->getUpdatedArea(window->getDocumentData().get()),
                false);
        } else {
            operation->defineOperationModifyLayer(layerBefore, *layer, layers.getCurrentLayerIndex());
            vlm::pushEditStep(*window->getDocumentData(), operation);
            modDocumentOperations::renderFormsDocument(window->picDoc()->box(), window,
                                                       RenderFlag::CurrentLayer, false);
        }
        refreshControls(*window);
    });
}

bool resetObjectBounds(frmVLDoc *window)
{
    if (!window)
        return false;
    return vlm::reportingFailures(QStringLiteral("resetObjectBounds"), [&] {
        const QPoint end(window->drag().getCursorEndX(), window->drag().getCursorEndY());
        // Releasing where the drag began changes nothing.
        if (end == QPoint(window->drag().getCursorStartX(), window->drag().getCursorStartY()))
            return false;
        // A drag that rounds to no dot changes nothing.
        const QPoint offset = dragOffset(*window, end);
        const std::shared_ptr<clsCollObj> selection = window->getSelectedObjects();
        switch (window->drag().getDragState()) {
        case DragState::Moving:
            if (offset.isNull())
                return false;
            selection->moveSelection(offset.x(), offset.y());
            return true;
        case DragState::Resizing: {
            if (selection->getNumberOfObjects() != 1)
                return false;
            clsObject &object = *selection->getObjectItem(1);
            const EdgeOffsets edges =
                handleOffsets(window->drag().getDragHandle(), isLine(object), offset.x(), offset.y());
            // Offsets that touch no edge, such as handle 4 dragged straight up or down, change
            // nothing.
            if (edges.isZero())
                return false;
            clsObject before;
            before.assignObject(object);
            object.modifyObject(edges.xmin, edges.ymin, edges.xmax, edges.ymax);
            // The object is changed in place first; the document may still refuse the change, and
            // then no step follows.
            if (!vlm::acceptsChangedObject(*window->getDocumentData(), object, before))
                return false;
            // The resized object is then kept within the document's bounding box.
            currentLayer(*window)->getObjects()->constrainObjectWithinBoundaries(
                object, window->getDocumentData()->getBoundingBox());
            return true;
        }
        default: return false;
        }
    });
}

void resetSelection(frmVLDoc *window)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("resetSelection"), [&] {
        const clsCollLayers::Layer layer = currentLayer(*window);
        if (!layer)
            return;
        // On a paint layer a selection is a floating piece, which is merged into the layer before
        // the selection goes, when a paint-tools service is installed.
        if (isPaintLayer(*layer) && window->getSelectedObjects()->getNumberOfObjects() > 0)
            if (vlm::PaintTools *paint = vlm::services::paintTools.current())
                paint->mergeFloatingSelection(*window);
        clsCollObj &objects = *layer->getObjects();
        objects.clearSelection();
        unloadSelectorsFromForm(window);
        window->drag().setDragState(DragState::None);
        objects.setActiveObject(nullptr);
        if (vlm::DocumentHost *documentHost = host())
            documentHost->updateObjectDimensions(window);
    });
}

// ---- the handles -------------------------------------------------------------------

bool loadSelectors(frmVLDoc *window)
{
    if (!window)
        return false;
    return vlm::handlingFailures(
        vlm::AnyFailure,
        [&] {
            const std::shared_ptr<clsCollObj> selection = window->getSelectedObjects();
            // Nothing selected counts as a success, with no handles loaded.
            if (selection->getNumberOfObjects() == 0)
                return true;
            clsCollObj &objects = *currentLayer(*window)->getObjects();
            // Both the layer's handles and the window's are dropped before fresh ones load. The
            // second argument is true when exactly one object is selected.
            objects.unloadSelectors();
            window->unloadAllSelectors();
            return objects.loadSelectors(window->imgSelector(), selection->getNumberOfObjects() == 1);
        },
        [&](const vlm::Error &error) {
            modError::reportError(QStringLiteral("loadSelectors"), error);
            // After a failure, everything is unselected, so no selection is left without handles.
            modSelection::unSelectAll(window);
            return false;
        });
}

void showHandles(frmVLDoc *window, bool isVisible)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("showHandles"), [&] {
        // With nothing selected there are no handles to show or hide.
        if (window->getSelectedObjects()->getNumberOfObjects() == 0)
            return;
        currentLayer(*window)->getObjects()->showSelectors(
            isVisible, window->getDocumentData()->getScaleMethodAndRatio());
    });
}

bool unloadSelectorsFromForm(frmVLDoc *window)
{
    if (!window)
        return false;
    return vlm::handlingFailures(
        vlm::AnyFailure,
        [&] {
            // The window's handles are always dropped; the result comes from the layer's handles
            // only when something is selected.
            bool unloaded = true;
            if (window->getSelectedObjects()->getNumberOfObjects() > 0)
                unloaded = currentLayer(*window)->getObjects()->unloadSelectors();
            window->unloadAllSelectors();
            return unloaded;
        },
        [&](const vlm::Error &error) {
            modError::reportError(QStringLiteral("unloadSelectorsFromForm"), error);
            // After a failure the current layer's selection is cleared as well.
            if (const clsCollLayers::Layer layer = currentLayer(*window))
                layer->getObjects()->clearSelection();
            window->unloadAllSelectors();
            return false;
        });
}

// ---- the keys ----------------------------------------------------------------------

void documentKeyDown(frmVLDoc *window, int keyCode, int shiftState)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("documentKeyDown"), [&] {
        std::shared_ptr<clsCollObj> selection = window->getSelectedObjects();
        if (selection->getNumberOfObjects() == 0)
            return;
        window->canvasInput().unHighlightObject();
        // A keyboard move or resize ends when the shift state changes, when Ctrl alone is held, or
        // on any key other than an arrow. Escape cancels it without change; other keys commit it
        // and are then handled as new.
        if (window->drag().isKeyPressed()
            && (shiftState != keyShiftState || shiftState == CtrlAlone || !isArrow(keyCode))) {
            if (keyCode == Key::Escape) {
                terminateKeyEvents(window);
                return;
            }
            endKeyEvents(window);
        }
        // The context-menu key acts as a right-button release at the top-left corner of the single
        // selected object's box, in pixels.
        if (keyCode == Key::ContextMenu && selection->getNumberOfObjects() == 1) {
            if (const std::optional<clsBoundingBox> box = selection->getObjectItem(1)->getBoundingBox())
                window->canvasInput().picDoc_MouseUp(Qt::RightButton, 0, toPixels(*window, box->getXMin()),
                                                     toPixels(*window, box->getYMin()));
            return;
        }
        // Only the arrow keys move the key cursor; no key acts while the
        // mouse drags.
        if (!isArrow(keyCode))
            return;
        if (!window->drag().isKeyPressed()) {
            // While the mouse drags, the keys do nothing.
            if (window->drag().getDragState() != DragState::None)
                return;
            keyShiftState = int16_t(shiftState);
            // Shift and an arrow start a keyboard resize. The key flag is set before
            // selectorMouseDown so it takes the keyboard start point. When the resize does not
            // start, the flag is cleared again.
            if (shiftState == ShiftAlone) {
                const int32_t handle = getKeyResizeHandle(window, keyCode);
                if (handle == -1)
                    return;
                window->drag().setKeyPressed(true);
                selectorMouseDown(window, handle, 0, 0);
                if (window->drag().getDragState() != DragState::Resizing) {
                    window->drag().setKeyPressed(false);
                    return;
                }
                window->drag().setKeyCursor(
                    QPoint(window->drag().getCursorStartX(), window->drag().getCursorStartY()));
                // A keyboard resize keeps the pointer on the canvas.
                window->drag().setMotionLimits({0, 0, window->picDoc()->width(), window->picDoc()->height()});
            } else if (shiftState == 0) {
                // A plain arrow starts a keyboard move. The canvas centre is only a fallback, as
                // initializeMovement moves the point to the object's centre.
                window->drag().setKeyPressed(true);
                int32_t x = window->picDoc()->width() / 2, y = window->picDoc()->height() / 2;
                initializeMovement(window, x, y, true);
                window->drag().setKeyCursor(QPoint(x, y));
            } else {
                return;
            }
        } else if (shiftState == ShiftAlone) {
            // Switching between horizontal and vertical arrows while resizing commits the current
            // resize and starts one on the other handle. A line always gets handle 2, so it never
            // switches.
            const int32_t handle = getKeyResizeHandle(window, keyCode);
            if (handle != -1 && handle != window->drag().getDragHandle()) {
                resetCoordinates(window);
                selectorMouseDown(window, handle, 0, 0);
                window->drag().setKeyCursor(
                    QPoint(window->drag().getCursorStartX(), window->drag().getCursorStartY()));
                window->drag().setDragHandle(int16_t(handle));
            }
        }
        // Each press moves the key cursor one pixel. Only arrows reach this point, so the default
        // case is Down.
        QPoint next = window->drag().getKeyCursor();
        switch (keyCode) {
        case Key::Left: next.rx() -= 1; break;
        case Key::Up: next.ry() -= 1; break;
        case Key::Right: next.rx() += 1; break;
        default: next.ry() += 1; break;
        }
        // A step outside the motion limits is dropped, and the ghost stays where it was.
        if (!window->drag().getMotionLimits().contains(next))
            return;
        window->drag().setKeyCursor(next);
        // The step goes through the same path as a mouse move.
        documentMouseMove(window, shiftState, next.x(), next.y());
    });
}

void documentKeyUp(frmVLDoc *window, int keyCode, int)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("documentKeyUp"), [&] {
        // Delete acts on release, whether or not a keyboard move or resize is running.
        if (keyCode == Key::Delete) {
            modObjectManagement::deleteSelectedArea(window);
            return;
        }
        // Only releasing Shift or an arrow can commit.
        if (keyCode != Key::Shift && !isArrow(keyCode))
            return;
        if (!window->drag().isKeyPressed() || window->getSelectedObjects()->getNumberOfObjects() == 0)
            return;
        const clsCollLayers::Layer layer = currentLayer(*window);
        // On a paint layer, with the object-selection tool shown and no band, the floating piece
        // is committed even without a drag state.
        const bool floating = layer && isPaintLayer(*layer) && vlm::toolPalette().isObjectSelectionShown()
                              && !window->picDoc()->shpDoc.visible;
        if (window->drag().getDragState() == DragState::None && !floating)
            return;
        // Commits the keyboard move or resize, shows the handles and leaves keyboard mode.
        resetCoordinates(window);
        showHandles(window, true);
        window->drag().setKeyPressed(false);
    });
}

void endKeyEvents(frmVLDoc *window)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("endKeyEvents"), [&] {
        // Commits the move or resize as it stands.
        resetCoordinates(window);
        window->drag().setKeyPressed(false);
        showHandles(window, true);
    });
}

void terminateKeyEvents(frmVLDoc *window)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("terminateKeyEvents"), [&] {
        const QPoint end(window->drag().getCursorEndX(), window->drag().getCursorEndY());
        // Only the ghost is erased, with activity 2. The objects keep their place and no edit step
        // is recorded.
        if (window->drag().getDragState() == DragState::Resizing)
            resizeObjects(window, end.x(), end.y(), 2);
        else if (window->drag().getDragState() == DragState::Moving)
            moveGhostImage(window, end.x(), end.y(), 2);
        window->drag().setKeyPressed(false);
        showHandles(window, true);
    });
}

int32_t getKeyResizeHandle(frmVLDoc *window, int keyCode)
{
    if (!window)
        return -1;
    const std::shared_ptr<clsCollObj> selection = window->getSelectedObjects();
    // A keyboard resize needs exactly one selected object and an arrow key; otherwise the result
    // is -1.
    if (selection->getNumberOfObjects() != 1 || !isArrow(keyCode))
        return -1;
    if (isLine(*selection->getObjectItem(1)))
        return 2;
    // Left and right drag the right edge (4); up and down drag the bottom edge (6).
    return keyCode == Key::Left || keyCode == Key::Right ? 4 : 6;
}

} // namespace modDrag

namespace vlm {

void registerSelectionTool()
{
    // One static instance serves the program's whole run, so the installed pointer never dangles.
    static DragSelectionTool tool;
    services::selectionTool.install(&tool);
}

} // namespace vlm
