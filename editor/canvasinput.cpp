// The canvas's mouse and keys: each gesture goes to the current tool by
// phase (the dispatch table below), with the rubber band, the rubber line
// and the hover highlight that the canvas draws itself. The tools' own
// work is behind editor/canvastools.h.

#include "editor/frmVLDoc.h"

#include "common/failures.h"
#include "common/modError.h"
#include "common/modNumericHandler.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsLine.h"
#include "document/objects/clsObject.h"
#include "document/objects/objecttype.h"
#include "editor/canvastools.h"
#include "editor/clsCursorControl.h"
#include "editor/documentcanvas.h"
#include "editor/documenthost.h"
#include "editor/modDocumentManagement.h"
#include "editor/modDocumentOperations.h"
#include "editor/services.h"
#include "editor/toolpalette.h"
#include "editor/tooltable.h"
#include "editor/zoomsteps.h"
#include "platform/rounding.h"

#include <QKeyEvent>

namespace {

using vlm::ToolPhase;

constexpr int32_t Down = int32_t(ToolPhase::Down);
constexpr int32_t Move = int32_t(ToolPhase::Move);
constexpr int32_t Up = int32_t(ToolPhase::Up);

constexpr int ShiftKey = 16;
constexpr int CtrlKey = 17;

int32_t rounded(double value)
{
    return int32_t(vlm::roundHalfEven(value));
}

QPoint roundedPoint(QPointF point)
{
    return {rounded(point.x()), rounded(point.y())};
}

// The row of a tool; tools of no row do nothing on the canvas.
const vlm::ToolRow &rowOf(int32_t tool)
{
    static const vlm::ToolRow none{};
    const vlm::ToolRow *row = vlm::toolRow(tool);
    return row ? *row : none;
}

// The zoom tool and the colour picker take the right button too.
bool takesRightButton(int32_t tool)
{
    return rowOf(tool).takesRightButton;
}

vlm::PaintTools *paintTools()
{
    return vlm::services::paintTools.current();
}

vlm::SelectionTool *selectionTool()
{
    return vlm::services::selectionTool.current();
}

} // namespace

void vlm::resetSelection(frmVLDoc &window)
{
    if (vlm::SelectionTool *selection = selectionTool())
        selection->resetSelection(window);
}

void frmVLDoc::connectCanvasInput()
{
    auto point = [](const vlm::CanvasMouse &mouse) { return roundedPoint(mouse.position); };
    vlm::CanvasMouseHandlers handlers;
    handlers.pressed = [this, point](const vlm::CanvasMouse &mouse) {
        const QPoint p = point(mouse);
        picDoc_MouseDown(mouse.button, vlm::shiftState(mouse.modifiers), p.x(), p.y());
    };
    handlers.moved = [this, point](const vlm::CanvasMouse &mouse) {
        const QPoint p = point(mouse);
        if (mouse.overHandle && mouse.buttons == Qt::NoButton) {
            // Over a handle no object is highlighted.
            unHighlightObject();
            setPositionValues(p.x(), p.y());
            return;
        }
        picDoc_MouseMove(mouse.buttons, vlm::shiftState(mouse.modifiers), p.x(), p.y());
    };
    handlers.handlePressed = [this, point](int32_t handle, const vlm::CanvasMouse &mouse) {
        const QPoint p = point(mouse);
        imgSelector_MouseDown(handle, mouse.button, p.x(), p.y());
    };
    handlers.released = [this, point](const vlm::CanvasMouse &mouse) {
        const QPoint p = point(mouse);
        picDoc_MouseUp(mouse.button, vlm::shiftState(mouse.modifiers), p.x(), p.y());
    };
    handlers.doubleClicked = [this](const vlm::CanvasMouse &) { picDoc_DblClick(); };
    handlers.left = [this] { unHighlightObject(); };
    picDoc_->setMouseHandlers(std::move(handlers));
}

bool frmVLDoc::isCurrentLayerHidden() const
{
    const clsCollLayers::Layer layer = getDocLayers().getCurrentLayer();
    return layer && !layer->isVisible();
}

// ---- the handlers ------------------------------------------------------------------

void frmVLDoc::picDoc_MouseDown(Qt::MouseButton button, int shiftState, int32_t x, int32_t y)
{
    gestureDispatched_ = false;
    vlm::handlingFailures(
        vlm::AnyFailure,
        [&] {
            picDoc_->setFocus();
            int32_t tool = vlm::toolPalette().currentTool();
            if (button != Qt::LeftButton && !(button == Qt::RightButton && takesRightButton(tool)))
                return;
            if (isCurrentLayerHidden())
                return;
            if (tool != ToolNumber::ObjectSelection)
                vlm::resetSelection(*this);
            newCursorControl().captureCursorEvents();
            if (tool == ToolNumber::AreaSelection) {
                newCursorControl().captureCursorEvents();
                const vlm::OverlayShape &band = picDoc_->shpDoc;
                if (band.visible && band.box.contains(x, y)) {
                    vlm::PaintTools *paint = paintTools();
                    if (!paint || !paint->moveAreaSelection(*this, QPoint(x, y)))
                        return;
                    tool = vlm::toolPalette().currentTool();
                }
            }
            gestureDispatched_ = true;
            gestureButton_ = button;
            dispatchTool(tool, Down, button, shiftState, QPoint(x, y));
        },
        [this](const vlm::Error &error) {
            releaseCursorControl();
            gestureDispatched_ = false;
            modError::reportError(QStringLiteral("picDoc_MouseDown"), error);
        });
}

void frmVLDoc::picDoc_MouseMove(Qt::MouseButtons buttons, int shiftState, int32_t x, int32_t y)
{
    vlm::reportingFailures(QStringLiteral("picDoc_MouseMove"), [&] {
        if (modDocumentManagement::activeDocumentWindow() != this)
            return;
        setPositionValues(x, y);
        const int32_t tool = vlm::toolPalette().currentTool();
        if (rowOf(tool).followsPointer)
            if (vlm::PaintTools *paint = paintTools())
                paint->followPointer(*this, tool, buttons.testFlag(Qt::LeftButton), QPoint(x, y));
        if (buttons != Qt::NoButton) {
            if (gestureDispatched_ && !isCurrentLayerHidden())
                dispatchTool(tool, Move, Qt::NoButton, shiftState, QPoint(x, y));
            return;
        }
        if (tool == ToolNumber::ObjectSelection && x >= 0 && y >= 0 && x <= picDoc_->width()
            && y <= picDoc_->height())
            highlightObject(x, y);
        else
            unHighlightObject();
    });
}

void frmVLDoc::picDoc_MouseUp(Qt::MouseButton button, int shiftState, int32_t x, int32_t y)
{
    const bool dispatched = gestureDispatched_;
    gestureDispatched_ = false;
    vlm::handlingFailures(
        vlm::AnyFailure,
        [&] {
            releaseCursorControl();
            if (isCurrentLayerHidden())
                return;
            const int32_t tool = vlm::toolPalette().currentTool();
            if (button == Qt::RightButton && !takesRightButton(tool)) {
                if (vlm::DocumentHost *host = vlm::services::documentHost.current())
                    host->popupEditMenu(picDoc_->mapToGlobal(QPoint(x, y)));
                return;
            }
            if (dispatched)
                dispatchTool(tool, Up, button, shiftState, QPoint(x, y));
        },
        [this](const vlm::Error &error) {
            picDoc_->linDoc.visible = false;
            picDoc_->shpDoc.visible = false;
            picDoc_->update();
            modError::reportError(QStringLiteral("picDoc_MouseUp"), error);
        });
}

void frmVLDoc::imgSelector_MouseDown(int32_t handle, Qt::MouseButton button, int32_t x, int32_t y)
{
    gestureDispatched_ = false;
    vlm::reportingFailures(QStringLiteral("imgSelector_MouseDown"), [&] {
        // Only the left button resizes: a right press would start a resize
        // that no release ends.
        if (button != Qt::LeftButton || vlm::toolPalette().currentTool() != ToolNumber::ObjectSelection)
            return;
        vlm::SelectionTool *selection = selectionTool();
        if (!selection)
            return;
        selection->selectorMouseDown(*this, handle, QPoint(x, y));
        newCursorControl().captureCursorEvents();
        gestureDispatched_ = true;
    });
}

void frmVLDoc::picDoc_DblClick()
{
    vlm::reportingFailures(QStringLiteral("picDoc_DblClick"), [&] {
        const clsCollLayers::Layer layer = getDocLayers().getCurrentLayer();
        if (vlm::toolPalette().currentTool() != ToolNumber::ObjectSelection || !layer
            || layer->getDrawMode() != LayerDrawMode::Object)
            return;
        if (vlm::ObjectCreation *standIn = vlm::services::objectCreation.current())
            standIn->editObjectProperties(*this);
        else
            editObjectProperties();
    });
}

void frmVLDoc::picDoc_KeyDown(int keyCode, int shiftState)
{
    vlm::reportingFailures(QStringLiteral("picDoc_KeyDown"), [&] {
        const bool rubberShown = picDoc_->shpDoc.visible || picDoc_->linDoc.visible;
        if (!(rubberShown && (keyCode == ShiftKey || keyCode == CtrlKey)))
            releaseCursorControl();
        if (vlm::SelectionTool *selection = selectionTool())
            selection->keyDown(*this, keyCode, shiftState);
    });
}

void frmVLDoc::picDoc_KeyUp(int keyCode, int shiftState)
{
    vlm::reportingFailures(QStringLiteral("picDoc_KeyUp"), [&] {
        if (vlm::SelectionTool *selection = selectionTool())
            selection->keyUp(*this, keyCode, shiftState);
    });
}

// ---- the dispatch ------------------------------------------------------------------

// Which tool does what in each phase; the move phase runs only while a
// button is held, the press of the gesture having been dispatched.
void frmVLDoc::dispatchTool(int32_t tool, int32_t phase, Qt::MouseButton button, int shiftState, QPoint point)
{
    const int32_t x = point.x(), y = point.y();
    const vlm::ToolRow &row = rowOf(tool);
    switch (row.band) {
    case vlm::ToolBand::Line: drawLine(row, x, y, phase, shiftState); return;
    case vlm::ToolBand::Box:
    case vlm::ToolBand::Oval:
    case vlm::ToolBand::Placed: dispatchBand(row, phase, shiftState, point); return;
    case vlm::ToolBand::None: break;
    }
    vlm::PaintTools *paint = paintTools();
    switch (row.gesture) {
    case vlm::ToolGesture::Selection:
        // The left button's press and release; the moves between them.
        if (vlm::SelectionTool *selection = selectionTool();
            selection && (phase == Move || button == Qt::LeftButton))
            selection->selection(*this, ToolPhase(phase), shiftState, point);
        return;
    case vlm::ToolGesture::BucketFill:
        if (phase == Down && paint)
            paint->bucketFill(*this, point);
        return;
    case vlm::ToolGesture::Zoom:
        if (phase == Down)
            modDocumentOperations::zoomDocument(this, button, shiftState);
        return;
    case vlm::ToolGesture::Stroke:
        if (paint)
            paint->stroke(*this, tool, ToolPhase(phase), shiftState, point);
        return;
    case vlm::ToolGesture::PickColor:
        if (paint
            && (phase == Down
                || (phase == Move && x >= 0 && y >= 0 && x <= picDoc_->width() && y <= picDoc_->height())))
            paint->pickColor(*this, gestureButton_, point);
        return;
    case vlm::ToolGesture::None: return;
    }
}

// The band of a box, oval or placing tool: drawn from the press, following
// the pointer unless the tool places its object at the pressed point; at
// the release the tool's creator, or for a tool without one (the area
// selection) the band kept as the selected area.
void frmVLDoc::dispatchBand(const vlm::ToolRow &row, int32_t phase, int shiftState, QPoint point)
{
    const int32_t x = point.x(), y = point.y();
    switch (phase) {
    case Down: drawShape(row, x, y, Down, shiftState); return;
    case Move:
        if (row.band != vlm::ToolBand::Placed)
            drawShape(row, x, y, Move, shiftState);
        return;
    default: break;
    }
    if (row.needsDrag) {
        drawShape(row, x, y, Up, shiftState);
        return;
    }
    if (row.creator) {
        createObject(row);
        return;
    }
    // A band of a pixel or less selects nothing.
    vlm::OverlayShape &band = picDoc_->shpDoc;
    if (band.box.width() <= 1 || band.box.height() <= 1) {
        band.visible = false;
        picDoc_->update();
    }
    if (vlm::DocumentHost *host = vlm::services::documentHost.current())
        host->refreshControls(this);
}

void frmVLDoc::createObject(const vlm::ToolRow &row)
{
    if (vlm::ObjectCreation *standIn = vlm::services::objectCreation.current())
        standIn->createObject(*this, row.number);
    else if (row.creator)
        (this->*row.creator)();
    picDoc_->shpDoc.visible = false;
    picDoc_->linDoc.visible = false;
    picDoc_->update();
}

// ---- the rubber band and line ------------------------------------------------------

void frmVLDoc::drawShape(const vlm::ToolRow &row, int32_t x, int32_t y, int32_t phase, int shiftState)
{
    vlm::OverlayShape &band = picDoc_->shpDoc;
    vlm::handlingFailures(
        vlm::AnyFailure,
        [&] {
            switch (phase) {
            case Down:
                setAreaStartPoint(x, y);
                setAreaEndPoint(x, y);
                band.isLine = false;
                band.isOval = row.band == vlm::ToolBand::Oval;
                band.box = QRect(x, y, 0, 0);
                band.visible = true;
                break;
            case Move:
                setAreaEndPoint(x, y);
                modDocumentOperations::shapeRestrain(shiftState, QPoint(getAreaStartX(), getAreaStartY()),
                                                     QPoint(x, y), band.box);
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
            picDoc_->update();
        },
        [&](const vlm::Error &error) {
            band.visible = false;
            picDoc_->update();
            modError::reportError(QStringLiteral("drawShape"), error);
        });
}

void frmVLDoc::drawLine(const vlm::ToolRow &row, int32_t x, int32_t y, int32_t phase, int shiftState)
{
    vlm::OverlayShape &line = picDoc_->linDoc;
    vlm::handlingFailures(
        vlm::AnyFailure,
        [&] {
            switch (phase) {
            case Down:
                line.isLine = true;
                line.line = QLine(x, y, x, y);
                line.visible = true;
                break;
            case Move:
                line.line.setP2(modDocumentOperations::lineFreeEnd(shiftState, line.line.p1(), QPoint(x, y)));
                break;
            default: createObject(row); break;
            }
            picDoc_->update();
        },
        [&](const vlm::Error &error) {
            line.visible = false;
            picDoc_->update();
            modError::reportError(QStringLiteral("drawLine"), error);
        });
}

// ---- the hover highlight -----------------------------------------------------------

void frmVLDoc::highlightObject(int32_t x, int32_t y)
{
    vlm::reportingFailures(QStringLiteral("highlightObject"), [&] {
        const clsCollLayers::Layer layer = getDocLayers().getCurrentLayer();
        if (!layer || !layer->getObjects())
            return;
        const clsDocument &document = *windowDocument_;
        const int32_t dx = rounded(document.screenToDocument(x));
        const int32_t dy = rounded(document.screenToDocument(y));
        const clsCollObj &objects = *layer->getObjects();
        clsCollObj::Object hit;
        for (int32_t i = 1; i <= objects.getNumberOfObjects() && !hit; ++i)
            if (const clsCollObj::Object object = objects.getObjectItem(i);
                object && object->isPointOnObject(dx, dy))
                hit = object;
        if (!hit || hit->isSelected()) {
            unHighlightObject();
            return;
        }
        if (hit->isHightlighted())
            return;
        unHighlightObject();
        auto screen = [&document](double dots) { return rounded(document.documentToScreen(dots)); };
        vlm::OverlayShape &box = picDoc_->shpHighlight;
        vlm::OverlayShape &line = picDoc_->lineHighlight;
        box.visible = line.visible = false;
        if (const auto *lineObject = dynamic_cast<const clsLine *>(hit->getObjectData().get())) {
            line.isLine = true;
            line.line = QLine(screen(lineObject->getX1()), screen(lineObject->getY1()),
                              screen(lineObject->getX2()), screen(lineObject->getY2()));
            line.visible = true;
        } else if (const std::optional<clsBoundingBox> bounds = hit->getBoundingBox()) {
            box.isLine = false;
            box.isOval = hit->getObjectType() == ObjectType::Ellipse;
            box.box = QRect(screen(bounds->getXMin()), screen(bounds->getYMin()), screen(bounds->getWidth()),
                            screen(bounds->getHeight()));
            box.visible = true;
        }
        hit->setHightlighted(true);
        picDoc_->update();
    });
}

void frmVLDoc::unHighlightObject()
{
    vlm::reportingFailures(QStringLiteral("unHighlightObject"), [&] {
        vlm::OverlayShape &box = picDoc_->shpHighlight;
        vlm::OverlayShape &line = picDoc_->lineHighlight;
        if (!box.visible && !line.visible)
            return;
        box.visible = line.visible = false;
        if (const clsCollLayers::Layer layer = getDocLayers().getCurrentLayer(); layer && layer->getObjects())
            layer->getObjects()->unHighlightObject();
        picDoc_->update();
    });
}
