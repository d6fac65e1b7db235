// The Edit menu's commands on the window's document: Undo and Redo over
// the document's edit history.

#include "common/failures.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "editor/clsEditHistory.h"
#include "editor/documentcanvas.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentOperations.h"
#include "editor/modLayerMode.h"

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
            if (forwards)
                history->redoLastUndo(layers);
            else
                history->undoLastOperation(layers);
            modLayerMode::setAppropriateDrawMode(this);
            modDocumentOperations::renderFormsDocument(picDoc_->box(), this, ::RenderFlag::CurrentLayer,
                                                       true);
            showSelectionHandles();
        });
}
