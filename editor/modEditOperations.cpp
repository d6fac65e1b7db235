/*
 * Each Edit command checks for a window, then runs inside vlm::reportingFailures so that a failure
 * is reported under the command's name. Commands that change a layer first copy it into a
 * clsLayer, change the live layer, and push a ModifyLayer step built from the copy and the changed
 * layer. The z-order commands all go through arrange, which records a RepositionObject step
 * instead. Paint-layer work is handed to the PaintTools service, and that service, like the
 * document host, may be absent.
 */
#include "editor/modEditOperations.h"

#include "common/failures.h"
#include "datamerge/clsDatabase.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "editor/canvastools.h"
#include "editor/clsEditHistory.h"
#include "editor/clsEditOperation.h"
#include "editor/documentcanvas.h"
#include "editor/documenthost.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentOperations.h"
#include "editor/modDrag.h"
#include "editor/modToolboxImageControl.h"
#include "editor/picturelimits.h"
#include "editor/services.h"
#include "editor/toolpalette.h"

namespace {

// The host is looked up on every call and can be null, so each caller checks the result before
// using it.
vlm::DocumentHost *host()
{
    return vlm::services::documentHost.current();
}

vlm::PaintTools *paintTools()
{
    return vlm::services::paintTools.current();
}

// The area band of a paint layer is shown with a width and a height.
bool isAreaSelected(const frmVLDoc &window)
{
    // A click with the area tool can leave the band visible but with zero width or height; that
    // does not count as a selected area.
    const vlm::OverlayShape &band = window.picDoc()->shpDoc;
    return vlm::toolPalette().currentTool() == ToolNumber::AreaSelection && band.visible
           && band.box.width() > 0 && band.box.height() > 0;
}

void redrawWhole(frmVLDoc &window, bool refreshControls)
{
    // Redraws the current layer across the whole picture box; refreshControls also asks for the
    // host's controls to be updated.
    modDocumentOperations::renderFormsDocument(window.picDoc()->box(), &window, RenderFlag::CurrentLayer,
                                               refreshControls);
}

// A ModifyLayer step from the copy taken before the change to the layer as
// it is now.
void recordLayerChange(frmVLDoc &window, const clsLayer &before, const clsLayer &after)
{
    // The step keeps both states, so the caller must copy the layer before changing it; a copy
    // taken after the change would give an undo that does nothing.
    auto operation = std::make_shared<clsEditOperation>();
    operation->defineOperationModifyLayer(before, after, window.getDocLayers().getCurrentLayerIndex());
    vlm::pushEditStep(*window.getDocumentData(), operation);
}

// The z-order commands: the single selected object moved by `move`.
void arrange(frmVLDoc *window, const QString &name, bool (clsCollObj::*move)(int32_t))
{
    if (!window)
        return;
    vlm::reportingFailures(name, [&] {
        const clsCollLayers::Layer layer = window->getDocLayers().getCurrentLayer();
        if (!layer || window->getSelectedObjects()->getNumberOfObjects() != 1)
            return;
        clsCollObj &objects = *layer->getObjects();
        if (!objects.getActiveObject())
            return;
        // The index is read before the move because the move changes the active index. The new
        // index is read afterwards for the step.
        const int32_t oldPosition = objects.getActiveObjectIndex();
        // A false return means the object did not move, for example Bring to Front on the front
        // object, so no step is recorded.
        if (!(objects.*move)(oldPosition))
            return;
        auto operation = std::make_shared<clsEditOperation>();
        operation->defineOperationRepositionObject(window->getDocLayers().getCurrentLayerIndex(), oldPosition,
                                                   objects.getActiveObjectIndex());
        vlm::pushEditStep(*window->getDocumentData(), operation);
        // The operation's updated area limits the redraw to the region the reorder touched.
        modDocumentOperations::updateDocumentAreas(window, window->picDoc()->box(),
                                                   operation->getUpdatedArea(window->getDocumentData().get()),
                                                   true);
    });
}

} // namespace

namespace modEditOperations {

void copyToClipboard(frmVLDoc *window, bool cut)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("copyToClipboard"), [&] {
        // A shown paint band takes precedence over any selected objects.
        if (isAreaSelected(*window)) {
            if (vlm::PaintTools *paint = paintTools())
                paint->copyAreaSelection(*window, cut);
            return;
        }
        const std::shared_ptr<clsCollObj> selection = window->getSelectedObjects();
        clsCollObj *clipboard = host() ? host()->objectClipboard() : nullptr;
        if (selection->getNumberOfObjects() == 0 || !clipboard)
            return;
        clipboard->assignObject(*selection);
        // By the alignment codes, 1, 1, 0 aligns left and top edges as a group to the page, so the
        // copies sit at the page's top-left corner.
        clipboard->alignObject(window->getDocumentData()->getBoundingBox(), 1, 1, 0);
        // Cut goes through deleteSelectedArea, which records its own step and redraws. Copy
        // changes nothing, so it only refreshes the controls.
        if (cut)
            modObjectManagement::deleteSelectedArea(window);
        else if (host())
            host()->refreshControls(window); // Paste has something to paste
    });
}

void pasteFromClipboard(frmVLDoc *window)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("pasteFromClipboard"), [&] {
        const clsCollObj *clipboard = host() ? host()->objectClipboard() : nullptr;
        const clsCollLayers::Layer layer = window->getDocLayers().getCurrentLayer();
        if (!clipboard || clipboard->getNumberOfObjects() == 0 || !layer
            || !vlm::acceptsPastedObjects(*window->getDocumentData(), *clipboard))
            return;
        // Ending the current selection first merges any floating paint selection before the new
        // objects arrive.
        modDrag::resetSelection(window);
        clsLayer before;
        before.assignObject(*layer);
        // The count shows whether the paste added anything. If a layer of 5 objects still has 5
        // afterwards, no step is recorded.
        const int32_t count = layer->getObjects()->getNumberOfObjects();
        layer->pasteObjectsInLayer(*clipboard, window->getDatabaseSettings().get(),
                                   window->getDocumentData()->getBoundingBox());
        // Once the layer has changed the step is recorded, whatever follows.
        // In paint mode the pasted objects float until the selection ends,
        // which records the step.
        if (layer->getObjects()->getNumberOfObjects() != count && !vlm::toolPalette().isPaintMode())
            recordLayerChange(*window, before, *layer);
        // If the handles cannot be loaded, the pasted objects and their step remain, but the tool
        // is not switched and the canvas is not redrawn.
        if (!modDrag::loadSelectors(window))
            return;
        vlm::toolPalette().setObjectSelectionShown(true);
        modToolboxImageControl::selectTool(window, ToolNumber::ObjectSelection);
        redrawWhole(*window, false);
        modDrag::showHandles(window, true);
        if (host())
            host()->refreshControls(window);
    });
}

} // namespace modEditOperations

namespace modObjectManagement {

void deleteSelectedArea(frmVLDoc *window)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("deleteSelectedArea"), [&] {
        const clsCollLayers::Layer layer = window->getDocLayers().getCurrentLayer();
        if (!layer)
            return;
        const bool paintLayer = layer->getDrawMode() == LayerDrawMode::Paint;
        const bool selected = window->getSelectedObjects()->getNumberOfObjects() > 0;
        const bool area = paintLayer && isAreaSelected(*window);
        // The command proceeds when objects are selected and no drag is in progress, or when a
        // paint layer shows a band. A selection in the middle of a drag, with no band, does
        // nothing.
        if (!(window->drag().getDragState() == DragState::None && selected) && !area)
            return;
        if (!paintLayer) {
            clsLayer before;
            before.assignObject(*layer);
            layer->deleteSelectionFromLayer();
            recordLayerChange(*window, before, *layer);
            redrawWhole(*window, true);
            return;
        }
        vlm::PaintTools *paint = paintTools();
        if (!paint)
            return;
        // On a paint layer, selected objects are the floating pasted area. It is discarded rather
        // than recorded.
        if (selected)
            paint->discardFloatingSelection(*window);
        else
            paint->deleteAreaSelection(*window);
    });
}

} // namespace modObjectManagement

namespace modAlign {

void alignSelectedObjects(frmVLDoc *window, int32_t horizontalAlignment, int32_t verticalAlignment,
                          int32_t alignReference)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("alignSelectedObjects"), [&] {
        const clsCollLayers::Layer layer = window->getDocLayers().getCurrentLayer();
        if (!layer)
            return;
        clsLayer before;
        before.assignObject(*layer);
        // alignSelection returns false when nothing was aligned; the copy is then dropped and no
        // step is recorded.
        if (!layer->alignSelection(window->getDocumentData()->getBoundingBox(), horizontalAlignment,
                                   verticalAlignment, alignReference))
            return;
        recordLayerChange(*window, before, *layer);
        // The handles are shown again because the selected boxes have moved.
        modDrag::showHandles(window, true);
        redrawWhole(*window, true);
    });
}

} // namespace modAlign

namespace modObjectArrangement {

void objectBringToFront(frmVLDoc *window)
{
    // Each wrapper passes a different clsCollObj member to arrange; the guard, the step and the
    // redraw are shared.
    arrange(window, QStringLiteral("objectBringToFront"), &clsCollObj::bringObjectToTop);
}

void objectSendToBack(frmVLDoc *window)
{
    arrange(window, QStringLiteral("objectSendToBack"), &clsCollObj::sendObjectToBottom);
}

void raiseObject(frmVLDoc *window)
{
    arrange(window, QStringLiteral("raiseObject"), &clsCollObj::raiseObject);
}

void lowerObject(frmVLDoc *window)
{
    arrange(window, QStringLiteral("lowerObject"), &clsCollObj::lowerObject);
}

} // namespace modObjectArrangement
