/*
 * Copies, cuts and deletes the selected area of a paint layer, and merges or discards an area
 * lifted from it. The painted pixels live in the window's picPaint buffer, and the canvas's rubber
 * band marks the area. getSelectionImageObject clips the band to the canvas, converts it to
 * document dots and copies those pixels into a new clsImage, filling them with the transparent key
 * colour when cutting; the clipboard and delete commands build on it. Every change that alters the
 * layer runs through changeAsStep, which copies the layer, runs the change and pushes a
 * ModifyLayer step to the document only when the change succeeds. A lifted area is a paint layer
 * whose object selection is not empty.
 */
#include "editor/paintselection.h"

#include "common/failures.h"
#include "common/modColor.h"
#include "common/modPictureBox.h"
#include "document/clsPageSettings.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsImage.h"
#include "document/objects/clsObject.h"
#include "document/objects/objecttype.h"
#include "editor/clsEditHistory.h"
#include "editor/clsEditOperation.h"
#include "editor/documentcanvas.h"
#include "editor/documenthost.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentOperations.h"
#include "editor/modToolboxImageControl.h"
#include "editor/services.h"
#include "editor/toolpalette.h"
#include "platform/picturebox.h"
#include "platform/rounding.h"

namespace {

// Canvas pixels in whole document dots, rounded by vlm::roundHalfEven.
int32_t dots(const frmVLDoc &window, int32_t pixels)
{
    return int32_t(vlm::roundHalfEven(window.getDocumentData()->screenToDocument(pixels)));
}

// The current layer is a paint layer on which a lifted area floats.
bool hasLiftedArea(const clsCollLayers::Layer &layer)
{
    // A missing layer counts as having no lifted area.
    return layer && layer->getDrawMode() == LayerDrawMode::Paint
           && layer->getObjects()->getSelection()->getNumberOfObjects() > 0;
}

void hideBand(frmVLDoc &window)
{
    window.picDoc()->shpDoc.visible = false;
    window.picDoc()->update();
}

// The current layer's copy before the change, the change, and the step.
template <typename Change> bool changeAsStep(frmVLDoc &window, Change &&change)
{
    clsCollLayers &layers = window.getDocLayers();
    const clsCollLayers::Layer layer = layers.getCurrentLayer();
    if (!layer)
        return false;
    clsLayer before;
    before.assignObject(*layer);
    if (!change(before))
        return false;
    auto operation = std::make_shared<clsEditOperation>();
    operation->defineOperationModifyLayer(before, *layer, layers.getCurrentLayerIndex());
    vlm::pushEditStep(*window.getDocumentData(), operation);
    return true;
}

void redraw(frmVLDoc &window, bool refreshControls)
{
    // Renders only the current layer over the canvas; refreshControls is passed through as given.
    modDocumentOperations::renderFormsDocument(window.picDoc()->box(), &window, RenderFlag::CurrentLayer,
                                               refreshControls);
}

} // namespace

namespace modSelection {

std::shared_ptr<clsImage> getSelectionImageObject(frmVLDoc *window, bool cut)
{
    if (!window)
        return nullptr;
    std::shared_ptr<clsImage> image;
    vlm::reportingFailures(QStringLiteral("getSelectionImageObject"), [&] {
        vlm::PictureBox *buffer = window->picPaint;
        const clsCollLayers::Layer layer = window->getDocLayers().getCurrentLayer();
        // Without a paint buffer or a current layer no image is made, though the band is still
        // hidden below.
        if (!buffer || !layer)
            return;
        // The band clipped to the canvas.
        const vlm::PictureBox &canvas = window->picDoc()->box();
        // Normalised, so a band dragged up or to the left still has a positive width and height.
        const QRect band = window->picDoc()->shpDoc.box.normalized();
        int32_t left = band.left(), top = band.top(), width = band.width(), height = band.height();
        // A band that starts off the canvas is shortened by the overhang: a left of -5 with a
        // width of 20 becomes a left of 0 with a width of 15.
        if (left < 0) {
            width += left;
            left = 0;
        }
        if (top < 0) {
            height += top;
            top = 0;
        }
        // The far edges are cut at the canvas's size: on a canvas 100 pixels wide, a left of 90
        // with a width of 20 keeps a width of 10.
        width = std::min(width, canvas.width() - left);
        height = std::min(height, canvas.height() - top);
        const int32_t l = dots(*window, left), t = dots(*window, top);
        // The right and bottom are inclusive, one dot before the converted far edge: if the left
        // converts to 10 and the left plus the width to 30, then r is 29 and the image is 20 dots
        // wide.
        const int32_t r = dots(*window, left + width) - 1, b = dots(*window, top + height) - 1;
        // A band lying wholly off the canvas, or one that converts to no whole dot, gives no
        // image.
        if (r < l || b < t)
            return;
        vlm::PictureBoxLease scratch =
            modPictureBox::allocateScratchPictureBox(r - l + 1, b - t + 1, modPictureBox::UseKeyColor);
        if (!scratch)
            return;
        // Copies from the buffer at (l, t), so the buffer is read in document dots.
        scratch->paintPicture(buffer->image(), 0, 0, scratch->width(), scratch->height(), l, t,
                              scratch->width(), scratch->height());
        image = std::make_shared<clsImage>();
        image->setOriginalImage(scratch->image());
        image->setLeft(l);
        image->setTop(t);
        image->setWidth(scratch->width());
        image->setHeight(scratch->height());
        image->recreatePicture(window->getPageSettings(), false, 0, nullptr);
        if (cut) {
            // Cutting fills the same inclusive rectangle with the transparent key colour, stores
            // the result as the layer's paint picture and reloads the buffer from it.
            buffer->filledBox(l, t, r, b, modColor::transparentKeyColor());
            layer->setPaintPicture(buffer->image());
            buffer->setPicture(buffer->image());
        }
    });
    // Runs on every path, a failure included, so the band disappears even when no image was made.
    hideBand(*window);
    return image;
}

void selectionCopyToClipboard(frmVLDoc *window, bool cut)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("selectionCopyToClipboard"), [&] {
        vlm::DocumentHost *host = vlm::services::documentHost.current();
        clsCollObj *clipboard = host ? host->objectClipboard() : nullptr;
        std::shared_ptr<clsImage> image;
        const auto take = [&](const clsLayer &) {
            image = getSelectionImageObject(window, cut);
            return bool(image);
        };
        // A cut goes through changeAsStep and so becomes an undo step; a copy calls take directly
        // with a throwaway layer and records nothing.
        if (cut ? !changeAsStep(*window, take) : !take(clsLayer()))
            return;
        // The clipboard's copy starts at (0, 0) and is selected; the clipboard is emptied first,
        // so it holds only this image.
        image->setLeft(0);
        image->setTop(0);
        clsCollObj::Object envelope = std::make_shared<clsObject>();
        envelope->setObjectData(ObjectType::Image, image.get());
        envelope->setSelected(true);
        if (clipboard) {
            clipboard->clearAllObjects();
            clipboard->addObject(envelope);
            clipboard->setActiveObject(envelope);
        }
        // Only a cut changes the layer, so only a cut redraws.
        if (cut)
            redraw(*window, true);
    });
}

void selectionDelete(frmVLDoc *window)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("selectionDelete"), [&] {
        // A delete is a cut that skips the clipboard, recorded as one step.
        if (changeAsStep(*window,
                         [&](const clsLayer &) { return bool(getSelectionImageObject(window, true)); }))
            redraw(*window, true);
    });
}

bool mergeLiftedArea(frmVLDoc *window)
{
    if (!window)
        return false;
    bool merged = false;
    // mergeLiftedArea stands for its caller, the selection tool's "resetSelection", in failure reports.
    vlm::reportingFailures(QStringLiteral("resetSelection"), [&] {
        const clsCollLayers::Layer layer = window->getDocLayers().getCurrentLayer();
        // With nothing lifted, or no paint buffer, it returns false and the band and tools are
        // left as they are.
        if (!hasLiftedArea(layer) || !window->picPaint)
            return;
        // The layer's picture is rebuilt while its objects are still in it, handed to the buffer
        // and back to the layer as its paint picture, and only then are the objects cleared.
        merged = changeAsStep(*window, [&](clsLayer &before) {
            before.setObjects(nullptr);
            layer->getObjects()->unloadSelectors();
            layer->recreatePicture(window->getPageSettings());
            window->picPaint->setPicture(layer->getLayerPicture());
            layer->setPaintPicture(window->picPaint->image());
            layer->getObjects()->clearAllObjects();
            return true;
        });
        // These run even when no step was recorded: the object-selection controls are hidden and
        // the area-selection tool becomes current.
        vlm::toolPalette().setObjectSelectionShown(false);
        modToolboxImageControl::selectAreaSelectionTool(window);
        redraw(*window, true);
        hideBand(*window);
    });
    return merged;
}

} // namespace modSelection

namespace modDrag {

void resetPaintSelection(frmVLDoc *window)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("resetPaintSelection"), [&] {
        const clsCollLayers::Layer layer = window->getDocLayers().getCurrentLayer();
        // A lifted area is dropped without being drawn into the layer: its objects are cleared
        // with no rebuild, and the canvas is redrawn without refreshing the controls.
        if (hasLiftedArea(layer)) {
            layer->getObjects()->unloadSelectors();
            layer->getObjects()->clearAllObjects();
            redraw(*window, false);
            vlm::toolPalette().setObjectSelectionShown(false);
            modToolboxImageControl::selectAreaSelectionTool(window);
        }
        // The steps below run whether or not an area was lifted, leaving no drag, no active object
        // and no handles.
        window->drag().setDragState(DragState::None);
        if (layer) {
            layer->getObjects()->setActiveObject(nullptr);
            layer->getObjects()->unloadSelectors();
        }
        window->picDoc()->unloadHandles();
        // Without a current document host the controls are not refreshed.
        if (vlm::DocumentHost *host = vlm::services::documentHost.current())
            host->refreshControls(window);
    });
}

} // namespace modDrag
