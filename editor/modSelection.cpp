/*
 * Selects everything on the current layer or nothing, through the drag module's selection state.
 * Afterward the current document host, when there is one, refreshes the command states.
 */
#include "editor/modSelection.h"

#include "common/failures.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "editor/documentcanvas.h"
#include "editor/documenthost.h"
#include "editor/frmVLDoc.h"
#include "editor/modDrag.h"
#include "editor/modToolboxImageControl.h"
#include "editor/services.h"
#include "editor/toolpalette.h"

namespace {

void refreshControls(frmVLDoc &window)
{
    if (vlm::DocumentHost *host = vlm::services::documentHost.current())
        host->refreshControls(&window);
}

} // namespace

namespace modSelection {

void selectAll(frmVLDoc *window)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("selectAll"), [&] {
        const clsCollLayers::Layer layer = window->getDocLayers().getCurrentLayer();
        // With no current layer, or a hidden one, the existing selection is left as it is.
        if (!layer || !layer->isVisible())
            return;
        modDrag::resetSelection(window);
        if (layer->getDrawMode() == LayerDrawMode::Object) {
            modToolboxImageControl::selectTool(window, ToolNumber::ObjectSelection);
            layer->getObjects()->selectAll();
            // Handles are shown only when loadSelectors reports success.
            if (modDrag::loadSelectors(window))
                modDrag::showHandles(window, true);
        } else {
            modToolboxImageControl::selectAreaSelectionTool(window);
            // On a paint layer the band becomes a plain rectangle covering the whole canvas box,
            // since isLine and isOval are cleared.
            vlm::OverlayShape &band = window->picDoc()->shpDoc;
            band.isLine = false;
            band.isOval = false;
            band.box = QRect(0, 0, window->picDoc()->width(), window->picDoc()->height());
            band.visible = true;
            window->picDoc()->update();
        }
        refreshControls(*window);
    });
}

void unSelectAll(frmVLDoc *window)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("unSelectAll"), [&] {
        modDrag::resetSelection(window);
        refreshControls(*window);
    });
}

} // namespace modSelection
