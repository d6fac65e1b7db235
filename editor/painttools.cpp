/*
 * Implements the paint tools: brush and eraser strokes drawn on the canvas at the zoom and into
 * the paint buffer in document dots, the bucket fill, the colour picker, and lifting a selected
 * area into a floating image. It also keeps each window's pointer outlines and a record of whether
 * the paint buffer still matches the current layer's painting. A stroke's edit operation lives in
 * the window's freehandOperation from press to release. The release, or finishStroke, passes the
 * stroke's area to commitPainting, which copies the buffer's pixels into the layer as one step and
 * calls notePaintBufferShown. reloadPaintBuffer checks that record's cache keys before it reloads.
 * PaintToolSet forwards the canvas dispatch's virtual calls to these functions and to the
 * selection module.
 */
#include "editor/painttools.h"

#include "common/clsPreferences.h"
#include "common/failures.h"
#include "common/modColor.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsImage.h"
#include "document/objects/clsObject.h"
#include "document/objects/objecttype.h"
#include "editor/canvastools.h"
#include "editor/clsCursorControl.h"
#include "editor/clsEditHistory.h"
#include "editor/clsEditOperation.h"
#include "editor/documentcanvas.h"
#include "editor/documenthost.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentOperations.h"
#include "editor/modLayerMode.h"
#include "editor/modToolboxImageControl.h"
#include "editor/paintselection.h"
#include "editor/services.h"
#include "editor/toolpalette.h"
#include "platform/floodfill.h"
#include "platform/picturebox.h"
#include "platform/pixelchange.h"
#include "platform/rounding.h"

#include <algorithm>

namespace {

using vlm::ToolPhase;

// The pointer shown over a selected area; both area-selection cursor methods test the current
// pointer against it, so they only replace or release the pointer they set themselves.
constexpr int32_t SizeAllPointer = 15;

// Every conversion between dots and pixels here goes through this one helper, so strokes, fills
// and outlines round alike before narrowing to int32_t.
int32_t rounded(double value)
{
    return int32_t(vlm::roundHalfEven(value));
}

// The pen of a stroke: its size in dots, its colour on the canvas and in
// the paint buffer.
struct Pen {
    int32_t size;
    vlm::Color canvasColor;
    vlm::Color bufferColor;
};

// A length in dots as canvas pixels, at least one.
int32_t canvasSize(const frmVLDoc &window, int32_t dots)
{
    // Clamped to one pixel so a thin pen stays visible when zoomed out: a 1-dot pen that maps to
    // 0.4 pixels rounds to 0 and is drawn 1 pixel wide.
    return std::max(1, rounded(window.getDocumentData()->documentToScreen(dots)));
}

QPoint inDots(const frmVLDoc &window, QPoint point)
{
    const clsDocument &document = *window.getDocumentData();
    // Each axis is converted and rounded on its own.
    return {rounded(document.screenToDocument(point.x())), rounded(document.screenToDocument(point.y()))};
}

// The buffer's pixels in the area (dots, clipped to the buffer) as the
// current layer's painting, one ModifyLayer step that keeps what changed;
// a painting of another size or format than the buffer's is replaced
// whole. Answers the dots of the painting that changed (none for an area
// off the buffer, or one that the painting held already).
QRect commitPainting(frmVLDoc &window, QRect area, std::shared_ptr<clsEditOperation> operation)
{
    clsCollLayers &layers = window.getDocLayers();
    const clsCollLayers::Layer layer = layers.getCurrentLayer();
    const QImage &buffer = window.picPaint->image();
    // Clipping keeps paintFrom inside the buffer. An area wholly off the buffer returns before
    // anything is pushed, so the caller's operation is then never recorded.
    area = area.intersected(buffer.rect());
    if (area.isEmpty())
        return {};
    QRect changed;
    if (std::optional<vlm::PixelChange> change = layer->paintFrom(buffer, area)) {
        changed = change->bounds();
        operation->defineOperationModifyPainting(layers.getCurrentLayerIndex(), std::move(*change));
    } else {
        // Fallback for a painting paintFrom cannot diff: the old layer is snapshotted, the
        // painting is replaced by a full copy of the buffer, and the step records the layer before
        // and after, so the whole buffer counts as changed.
        clsLayer old;
        old.assignObject(*layer);
        layer->setPaintPicture(buffer.copy());
        operation->defineOperationModifyLayer(old, *layer, layers.getCurrentLayerIndex());
        changed = buffer.rect();
    }
    // Noted after the painting is set, so the cache keys recorded are those of the new painting
    // and the buffer that produced it.
    window.paintTools().notePaintBufferShown();
    vlm::pushEditStep(*window.getDocumentData(), operation);
    return changed;
}

// The dots a stroke painted: its box grown by the pen's rounding.
QRect strokeArea(const clsBoundingBox &bounds)
{
    // Two dots on each side: a box from (10,10) to (20,20) becomes (8,8) to (22,22), a 15-dot
    // square.
    constexpr int Margin = 2;
    return QRect(QPoint(bounds.getXMin(), bounds.getYMin()), QPoint(bounds.getXMax(), bounds.getYMax()))
        .adjusted(-Margin, -Margin, Margin, Margin);
}

void stroke(frmVLDoc &window, QPoint point, int32_t phase, const Pen &pen)
{
    vlm::PictureBox *buffer = window.picPaint;
    const clsCollLayers::Layer layer = window.getDocLayers().getCurrentLayer();
    if (!buffer || !layer)
        return;
    vlm::PictureBox &canvas = window.picDoc()->box();
    // A reference to the window's slot, so the operation created on the press lives on through the
    // moves and finishStroke can take it on release.
    std::shared_ptr<clsEditOperation> &operation = window.paintTools().freehandOperation;
    canvas.setDrawWidth(canvasSize(window, pen.size));
    canvas.setDrawStyle(0);
    // Draws one segment twice: in canvas pixels on the canvas and in dots in the buffer. It grows
    // the stroke's bounds by the end point and the pen size, and stores the end point as the
    // drag's area start so the next move continues from there.
    const auto segment = [&](QPoint from, QPoint to) {
        canvas.setForeColor(pen.canvasColor);
        canvas.line(from.x(), from.y(), to.x(), to.y());
        const QPoint a = inDots(window, from), b = inDots(window, to);
        buffer->setForeColor(pen.bufferColor);
        buffer->line(a.x(), a.y(), b.x(), b.y());
        const QPoint dots = inDots(window, to);
        operation->updateFreehandBounds(dots.x(), dots.y(), pen.size);
        window.drag().setAreaStartPoint(to.x(), to.y());
        window.picDoc()->update();
    };
    switch (ToolPhase(phase)) {
    case ToolPhase::Down:
        // The buffer's width is in dots and is set once per stroke, while the canvas width was
        // converted to pixels above.
        buffer->setDrawWidth(pen.size);
        buffer->setDrawStyle(0);
        operation = std::make_shared<clsEditOperation>();
        operation->resetFreehandBounds();
        // A zero-length segment marks the press point, so a click without a move still paints a
        // dot and starts the bounds.
        segment(point, point);
        break;
    case ToolPhase::Move:
        // A move with no stroke in progress, such as one whose press started no stroke, draws
        // nothing.
        if (operation)
            segment(QPoint(window.drag().getAreaStartX(), window.drag().getAreaStartY()), point);
        break;
    // The release commits through finishStroke, the same path used when a stroke is cut short.
    case ToolPhase::Up: modPaintTools::finishStroke(&window); break;
    }
}

// Adapts the canvas dispatch's interface to the free functions below and to the selection module;
// it holds no state of its own.
class PaintToolSet final : public vlm::PaintTools {
public:
    bool moveAreaSelection(frmVLDoc &window, QPoint point) override
    {
        return modPaintTools::moveAreaSelection(&window, point.x(), point.y());
    }
    void bucketFill(frmVLDoc &window, QPoint point) override
    {
        modPaintTools::bucketFill(&window, point.x(), point.y());
    }
    void stroke(frmVLDoc &window, int32_t tool, ToolPhase phase, int shiftState, QPoint point) override
    {
        // Every tool other than the eraser strokes with the brush.
        if (tool == ToolNumber::Eraser)
            modPaintTools::drawEraser(&window, point.x(), point.y(), int32_t(phase), shiftState);
        else
            modPaintTools::drawBrush(&window, point.x(), point.y(), int32_t(phase));
    }
    void pickColor(frmVLDoc &window, Qt::MouseButton button, QPoint point) override
    {
        modPaintTools::pickColor(&window, button == Qt::RightButton, point.x(), point.y());
    }
    void followPointer(frmVLDoc &window, int32_t tool, bool leftButtonDown, QPoint point) override
    {
        const vlm::DocumentCanvas &canvas = *window.picDoc();
        if (tool == ToolNumber::AreaSelection) {
            // While the band is being dragged the pointer is left alone. After that, the move
            // pointer shows only inside the visible band, normalised so that a band dragged up and
            // to the left still contains the point.
            if (leftButtonDown)
                return;
            if (canvas.shpDoc.visible && canvas.shpDoc.box.normalized().contains(point))
                window.paintTools().showAreaSelectionCursor(point.x(), point.y());
            else
                window.paintTools().hideAreaSelectionCursor();
            return;
        }
        const bool onCanvas =
            point.x() >= 0 && point.y() >= 0 && point.x() < canvas.width() && point.y() < canvas.height();
        // During a drag the outline keeps following the pointer even off the canvas; it is hidden
        // only when the button is up and the pointer has left.
        if (!leftButtonDown && !onCanvas) {
            window.paintTools().hideBrushCursor();
            return;
        }
        const clsPreferences &preferences = getApplicationPreferences();
        const int32_t size =
            tool == ToolNumber::Eraser ? preferences.getEraserSize() : preferences.getBrushSize();
        window.paintTools().showBrushCursor(point.x(), point.y(), canvasSize(window, size));
    }
    void setMode(frmVLDoc &window, int32_t mode) override { modLayerMode::setMode(&window, mode); }
    void mergeFloatingSelection(frmVLDoc &window) override { modSelection::mergeLiftedArea(&window); }
    void copyAreaSelection(frmVLDoc &window, bool cut) override
    {
        modSelection::selectionCopyToClipboard(&window, cut);
    }
    void deleteAreaSelection(frmVLDoc &window) override { modSelection::selectionDelete(&window); }
    void discardFloatingSelection(frmVLDoc &window) override { modDrag::resetPaintSelection(&window); }
};

} // namespace

namespace modPaintTools {

void drawBrush(frmVLDoc *window, int32_t x, int32_t y, int32_t phase)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("drawBrush"), [&] {
        const clsPreferences &preferences = getApplicationPreferences();
        const vlm::Color color = preferences.getForegroundColor();
        // The brush paints the same colour on the canvas and into the buffer.
        stroke(*window, QPoint(x, y), phase, Pen{preferences.getBrushSize(), color, color});
    });
}

void drawEraser(frmVLDoc *window, int32_t x, int32_t y, int32_t phase, int)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("drawEraser"), [&] {
        // The canvas shows white while the buffer gets the transparent key colour, so the erased
        // dots become transparent in the painting once committed; the shift state is not used.
        stroke(*window, QPoint(x, y), phase,
               Pen{getApplicationPreferences().getEraserSize(), modColor::getNonTransparentColor(vlm::White),
                   modColor::transparentKeyColor()});
    });
}

void finishStroke(frmVLDoc *window)
{
    if (!window || !window->paintTools().freehandOperation)
        return;
    vlm::reportingFailures(QStringLiteral("finishStroke"), [&] {
        // The window's slot is emptied before committing, so a second call, such as a release
        // after focus loss, finds nothing and returns.
        const std::shared_ptr<clsEditOperation> operation = std::move(window->paintTools().freehandOperation);
        window->paintTools().freehandOperation.reset();
        const clsCollLayers::Layer layer = window->getDocLayers().getCurrentLayer();
        // Without a layer or buffer the stroke is dropped and no step is pushed.
        if (!layer || !window->picPaint)
            return;
        // The canvas shows the stroke as drawn at the zoom: its whole box is
        // drawn anew, the preview only where the painting changed.
        const QRect changed = commitPainting(*window, strokeArea(operation->getFreehandBounds()), operation);
        modDocumentOperations::updateDocumentAreas(
            window, window->picDoc()->box(),
            operation->getFreehandUpdateArea(window->getDocumentData().get()), true, changed);
    });
}

void bucketFill(frmVLDoc *window, int32_t x, int32_t y)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("bucketFill"), [&] {
        vlm::PictureBox *buffer = window->picPaint;
        const clsCollLayers::Layer layer = window->getDocLayers().getCurrentLayer();
        if (!buffer || !layer)
            return;
        const QPoint seed = inDots(*window, QPoint(x, y));
        // Read in dots, where the buffer holds the painting; a seed outside the buffer reads as
        // NoColor.
        const vlm::Color before = buffer->pixel(seed.x(), seed.y());
        const vlm::Color fill = getApplicationPreferences().getForegroundColor();
        // Outside the painting, or on its own colour, nothing is filled.
        if (before == vlm::NoColor || before == fill)
            return;
        // The fill's bounding rectangle is the area committed, so only those dots are compared and
        // recorded.
        const QRect filled = vlm::floodFill(buffer->surface(), seed.x(), seed.y(), fill);
        const auto operation = std::make_shared<clsEditOperation>();
        const QRect changed = commitPainting(*window, filled, operation);
        modDocumentOperations::updateDocumentAreas(window, window->picDoc()->box(),
                                                   operation->getUpdatedArea(window->getDocumentData().get()),
                                                   true, changed);
    });
}

void pickColor(frmVLDoc *window, bool rightButton, int32_t x, int32_t y)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("pickColor"), [&] {
        const vlm::PictureBox &canvas = window->picDoc()->box();
        if (x < 0 || y < 0 || x >= canvas.width() || y >= canvas.height())
            return;
        // Read from the canvas as shown, not from the buffer, then passed through
        // getNonTransparentColor before it becomes a preference.
        const vlm::Color color = modColor::getNonTransparentColor(canvas.pixel(x, y));
        clsPreferences &preferences = getApplicationPreferences();
        if (rightButton)
            preferences.setBackgroundColor(color);
        else
            preferences.setForegroundColor(color);
        // Without a current document host the preference still changes; only the colour boxes are
        // not refreshed.
        if (vlm::DocumentHost *host = vlm::services::documentHost.current())
            host->showColorBoxes();
    });
}

bool moveAreaSelection(frmVLDoc *window, int32_t x, int32_t y)
{
    if (!window)
        return false;
    bool lifted = false;
    vlm::reportingFailures(QStringLiteral("moveAreaSelection"), [&] {
        clsCollLayers &layers = window->getDocLayers();
        const clsCollLayers::Layer layer = layers.getCurrentLayer();
        if (!layer || !window->picPaint)
            return;
        clsLayer before;
        // Snapshot taken before the cut, because getSelectionImageObject with the cut flag clears
        // the area in the painting and the step needs the layer as it was.
        before.assignObject(*layer);
        const std::shared_ptr<clsImage> image = modSelection::getSelectionImageObject(window, true);
        // No area to lift, so a new band starts here as a zero-size plain rectangle; no step and
        // no layer change.
        if (!image) {
            vlm::OverlayShape &band = window->picDoc()->shpDoc;
            window->drag().setAreaStartPoint(x, y);
            band.isLine = band.isOval = false;
            band.box = QRect(x, y, 0, 0);
            band.visible = true;
            window->picDoc()->update();
            return;
        }
        auto operation = std::make_shared<clsEditOperation>();
        // The step is defined from the snapshot and the layer after the cut, before the image is
        // added to its objects.
        operation->defineOperationModifyLayer(before, *layer, layers.getCurrentLayerIndex());
        clsCollObj::Object envelope = std::make_shared<clsObject>();
        envelope->setObjectData(ObjectType::Image, image.get());
        envelope->setSelected(true);
        const std::shared_ptr<clsCollObj> &objects = layer->getObjects();
        objects->addObjectAtPosition(1, envelope);
        objects->setActiveObject(envelope);
        if (!objects->loadSelectors(window->imgSelector(), true)) {
            // The layer as it was, and no step for a lift that did not happen.
            objects->unloadSelectors();
            layer->assignObject(before);
            // The cut also cleared the buffer, so it is reloaded from the restored painting to
            // keep both alike.
            window->picPaint->setPicture(layer->getPaintPicture());
            return;
        }
        objects->showSelectors(true, window->getDocumentData()->getScaleMethodAndRatio());
        // Pushed only after the handles have loaded, so a failed lift leaves no step behind.
        vlm::pushEditStep(*window->getDocumentData(), operation);
        vlm::toolPalette().setObjectSelectionShown(true);
        modToolboxImageControl::selectTool(window, ToolNumber::ObjectSelection);
        lifted = true;
    });
    return lifted;
}

} // namespace modPaintTools

namespace vlm {

// ---- the outlines ---------------------------------------------------------------------

void WindowPaintTools::showBrushCursor(int32_t x, int32_t y, int32_t size)
{
    OverlayShape &outline = window_.picDoc()->shpBrush;
    if (!window_.cursorControl() || !outline.visible)
        window_.newCursorControl();
    outline.isLine = false;
    outline.isOval = true;
    // Centred by integer halving: x 50 and size 9 give a box from 46 to 54.
    outline.box = QRect(x - size / 2, y - size / 2, size, size);
    outline.visible = true;
    window_.picDoc()->update();
}

void WindowPaintTools::hideBrushCursor()
{
    OverlayShape &outline = window_.picDoc()->shpBrush;
    // Returns early when hidden, so a cursor control that the outline did not take is not
    // released.
    if (!outline.visible)
        return;
    window_.releaseCursorControl();
    outline.visible = false;
    window_.picDoc()->update();
}

void WindowPaintTools::showAreaSelectionCursor(int32_t, int32_t)
{
    // Already showing the move pointer, so the cursor control is not replaced on every move.
    if (window_.cursorControl() && window_.cursorControl()->getCurrentPointer() == SizeAllPointer)
        return;
    window_.newCursorControl().showNewPointer(SizeAllPointer);
}

void WindowPaintTools::hideAreaSelectionCursor()
{
    if (window_.cursorControl() && window_.cursorControl()->getCurrentPointer() == SizeAllPointer)
        window_.releaseCursorControl();
}

// ---- the paint buffer ------------------------------------------------------------------

void WindowPaintTools::reloadPaintBuffer()
{
    PictureBox *buffer = window_.picPaint;
    const clsCollLayers::Layer layer = window_.getDocLayers().getCurrentLayer();
    // Only a paint layer's picture belongs in the buffer; on other layers the buffer is left as it
    // is.
    if (!buffer || !layer || layer->getDrawMode() != LayerDrawMode::Paint)
        return;
    if (paintBufferShowsLayer())
        return;
    // Cleared before the picture is loaded into the buffer.
    window_.clearPaintPicture();
    buffer->setPicture(layer->getLayerPicture());
}

bool WindowPaintTools::paintBufferShowsLayer() const
{
    const PictureBox *buffer = window_.picPaint;
    const clsCollLayers::Layer layer = window_.getDocLayers().getCurrentLayer();
    const PaintBufferShown &shown = paintBufferShown_;
    return buffer && layer && shown.layer == layer.get()
           && shown.painting == layer->getLayerPicture().cacheKey()
           && shown.buffer == buffer->image().cacheKey();
}

void WindowPaintTools::followPaintChange(const PixelChange &change, bool redo)
{
    PictureBox *buffer = window_.picPaint;
    if (!buffer)
        return;
    const vlm_surface surface = buffer->surface();
    // This QImage wraps the buffer's own bits without copying, so undoing or redoing the change
    // edits the buffer in place.
    QImage pixels(surface.bits, surface.width, surface.height, surface.stride, buffer->image().format());
    if (redo)
        change.redo(pixels);
    else
        change.undo(pixels);
    notePaintBufferShown();
}

void WindowPaintTools::notePaintBufferShown()
{
    const PictureBox *buffer = window_.picPaint;
    const clsCollLayers::Layer layer = window_.getDocLayers().getCurrentLayer();
    if (!buffer || !layer)
        return;
    // QImage cache keys change whenever the pixels change, so a later mismatch shows that the
    // buffer or the painting was edited since.
    paintBufferShown_ = {layer.get(), layer->getPaintPicture().cacheKey(), buffer->image().cacheKey()};
}

void registerPaintTools()
{
    // A function-local static lives for the whole program, so the pointer given to install stays
    // valid.
    static PaintToolSet tools;
    services::paintTools.install(&tools);
}

} // namespace vlm
