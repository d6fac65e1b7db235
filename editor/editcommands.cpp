// The Edit menu's commands on the window's document: Undo and Redo over
// the document's edit history; and what every edit step of the window ends
// with, the step recorded and redrawn and the selection handles shown.

#include "common/failures.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "editor/clsEditHistory.h"
#include "editor/clsEditOperation.h"
#include "editor/documentcanvas.h"
#include "editor/frmVLDoc.h"
#include "editor/modDrag.h"
#include "editor/modDocumentOperations.h"
#include "editor/modLayerMode.h"
#include "editor/painttools.h"
#include "editor/picturelimits.h"
#include "platform/pixelchange.h"

namespace {

// The position of the layer whose content the step changes; 0 for a step
// that adds, removes or moves a layer (whose pictures travel with it).
int32_t editedLayer(const clsEditOperation &step)
{
    switch (step.getOperationKind()) {
    case EditOperationKind::AddLayer:
    case EditOperationKind::DeleteLayer:
    case EditOperationKind::RepositionLayer: return 0;
    default: return step.getLayerOldPosition();
    }
}

} // namespace

void frmVLDoc::undoLastEdit()
{
    stepThroughHistory(false);
}

void frmVLDoc::redoLastEdit()
{
    stepThroughHistory(true);
}

void frmVLDoc::stepThroughHistory(bool forwards)
{
    vlm::reportingFailures(
        forwards ? QStringLiteral("redoLastUndo") : QStringLiteral("undoLastOperation"), [&] {
            const std::shared_ptr<clsEditHistory> history = vlm::editHistory(*windowDocument_);
            if (!history
                || (forwards ? history->getForwardHistoryCount() : history->getBackwardHistoryCount()) == 0)
                return;
            clsCollLayers &layers = getDocLayers();
            if (const clsCollLayers::Layer layer = layers.getCurrentLayer())
                layer->getObjects()->unloadSelectors();
            const clsEditHistory::Operation step = forwards ? history->getForwardHistory().getFirstItem()
                                                            : history->getBackwardHistory().getFirstItem();
            const int32_t edited = step ? editedLayer(*step) : 0;
            const bool otherLayer = edited != 0 && edited != layers.getCurrentLayerIndex();
            // A painting's step on the current layer, whose pixels the buffer
            // shows, is followed there and redrawn where it changed.
            const vlm::PixelChange *painted = step && !otherLayer ? step->getPaintChange() : nullptr;
            const bool followed = painted && paintTools_->paintBufferShowsLayer();
            const qint64 pixelsBefore = vlm::countPictures(layers, getPageSettings()).pixels;
            bool applied = forwards ? history->redoLastUndo(layers) : history->undoLastOperation(layers);
            // A step that brings back more pictures than the page takes
            // (a design changed since by something that made no step) is
            // taken back, and the user told why; one that adds nothing is
            // taken whatever the design holds.
            if (applied && vlm::countPictures(layers, getPageSettings()).pixels > pixelsBefore
                && !vlm::acceptsLayers(layers, getPageSettings())) {
                if (forwards)
                    history->undoLastOperation(layers);
                else
                    history->redoLastUndo(layers);
                applied = false;
            }
            const bool inBuffer = followed && applied;
            if (inBuffer)
                paintTools_->followPaintChange(*painted, forwards);
            modLayerMode::setAppropriateDrawMode(this);
            if (inBuffer) {
                modDocumentOperations::updateDocumentAreas(this, picDoc_->box(),
                                                           step->getUpdatedArea(windowDocument_.get()), true,
                                                           painted->bounds());
            } else {
                // A step on a layer other than the current one draws that
                // layer anew as well: every layer is rendered then.
                modDocumentOperations::renderFormsDocument(
                    picDoc_->box(), this, otherLayer ? ::RenderFlag::AllLayers : ::RenderFlag::CurrentLayer,
                    true);
            }
            showSelectionHandles();
        });
}

void frmVLDoc::showSelectionHandles()
{
    if (modDrag::loadSelectors(this))
        modDrag::showHandles(this, true);
}

void frmVLDoc::unloadAllSelectors()
{
    picDoc_->unloadHandles();
}

void frmVLDoc::recordOperation(const std::shared_ptr<clsEditOperation> &operation)
{
    vlm::pushEditStep(*windowDocument_, operation);
    modDocumentOperations::updateDocumentAreas(this, picDoc_->box(),
                                               operation->getUpdatedArea(windowDocument_.get()), true);
}
