/*
 * Moves the current layer within its stack through one shared helper. Each public call passes in
 * the stack method for its direction. moveCurrentLayer reads the current index, lets that method
 * move the layer, records the old and new index as an undo step, and then recomposes the canvas.
 */
#include "editor/modLayerArrangement.h"

#include "common/failures.h"
#include "document/layers/clsCollLayers.h"
#include "editor/canvastools.h"
#include "editor/clsEditHistory.h"
#include "editor/clsEditOperation.h"
#include "editor/documentcanvas.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentOperations.h"

#include <functional>

namespace modLayerArrangement {
namespace {

// The move of the current layer by the stack's call, as a step.
void moveCurrentLayer(frmVLDoc *window, const QString &procedure,
                      const std::function<bool(clsCollLayers &, int32_t)> &move)
{
    if (!window)
        return;
    vlm::reportingFailures(procedure, [&] {
        clsCollLayers &layers = window->getDocLayers();
        if (layers.getNumberOfLayers() > 1)
            vlm::resetSelection(*window);
        // The index is read before the move and read again after it, since the moved layer stays
        // current; the two values become the step's old and new positions.
        const int32_t oldPosition = layers.getCurrentLayerIndex();
        // A false from the stack means nothing moved, for example raising the top layer. No step
        // is pushed and the canvas is not redrawn.
        if (!move(layers, oldPosition))
            return;
        auto operation = std::make_shared<clsEditOperation>();
        operation->defineOperationRepositionLayer(oldPosition, layers.getCurrentLayerIndex());
        vlm::pushEditStep(*window->getDocumentData(), operation);
        // The whole canvas is recomposed with the layers as they are, and the final true also
        // refreshes the controls.
        modDocumentOperations::renderFormsDocument(window->picDoc()->box(), window, RenderFlag::AsTheyAre,
                                                   true);
    });
}

} // namespace

void raiseLayer(frmVLDoc *window)
{
    moveCurrentLayer(window, QStringLiteral("raiseLayer"),
                     [](clsCollLayers &layers, int32_t position) { return layers.raiseLayer(position); });
}

void lowerLayer(frmVLDoc *window)
{
    moveCurrentLayer(window, QStringLiteral("lowerLayer"),
                     [](clsCollLayers &layers, int32_t position) { return layers.lowerLayer(position); });
}

void layerSendToBack(frmVLDoc *window)
{
    moveCurrentLayer(window, QStringLiteral("layerSendToBack"), [](clsCollLayers &layers, int32_t position) {
        return layers.sendLayerToBottom(position);
    });
}

void layerBringToFront(frmVLDoc *window)
{
    moveCurrentLayer(
        window, QStringLiteral("layerBringToFront"),
        [](clsCollLayers &layers, int32_t position) { return layers.bringLayerToTop(position); });
}

} // namespace modLayerArrangement
