// Edit, Stretch to: the one selected object made as wide, as high or as
// large as the page.

#include "shell/frmMain.h"

#include "common/failures.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsObject.h"
#include "editor/clsEditOperation.h"
#include "editor/frmVLDoc.h"
#include "editor/picturelimits.h"

namespace {

// The end with the smaller coordinate to 0, the other to the edge.
void stretchEnds(int32_t &first, int32_t &second, int32_t edge)
{
    // Example on a page 400 wide: ends 50 and 20 are not in ascending order, so first becomes 400
    // and second 0, which keeps the line's direction. Equal ends also take this else branch.
    if (first < second) {
        first = 0;
        second = edge;
    } else {
        first = edge;
        second = 0;
    }
}

} // namespace

void frmMain::StretchTo(frmVLDoc *window, int direction)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("StretchTo"), [&] {
        const std::shared_ptr<clsCollObj> selection = window->getSelectedObjects();
        // Nothing happens unless exactly one object is selected; an empty or multiple selection is
        // ignored.
        if (selection->getNumberOfObjects() != 1)
            return;
        const clsCollObj::Object object = selection->getObjectItem(1);
        // This copy taken before the change serves two purposes: it is the "before" state of the
        // recorded operation and the reference for acceptsChangedObject.
        clsObject before;
        before.assignObject(*object);
        const int32_t width = window->getDocWidth();
        const int32_t height = window->getDocHeight();
        // Objects with ends have their end points moved instead of being reshaped. Direction 0
        // stretches the x ends only, direction 1 the y ends only, and any other value stretches
        // both.
        if (const std::optional<QLine> ends = object->getObjectData()->getEnds()) {
            int32_t x1 = ends->x1(), x2 = ends->x2(), y1 = ends->y1(), y2 = ends->y2();
            if (direction != 1)
                stretchEnds(x1, x2, width);
            if (direction != 0)
                stretchEnds(y1, y2, height);
            object->getObjectData()->setEnds(QLine(x1, y1, x2, y2));
        } else {
            // An object without a bounding box is reshaped from a default-constructed box.
            const clsBoundingBox box = object->getBoundingBox().value_or(clsBoundingBox());
            switch (direction) {
            case 0: object->reshapeObject(0, box.getY(), width, box.getHeight()); break;
            case 1: object->reshapeObject(box.getX(), 0, box.getWidth(), height); break;
            default: object->reshapeObject(0, 0, width, height); break;
            }
            // A rejected change returns early, before any operation is recorded or the selection
            // handles are shown again.
            if (!vlm::acceptsChangedObject(*window->getDocumentData(), *object, before))
                return;
        }
        clsCollLayers &layers = window->getDocLayers();
        auto operation = std::make_shared<clsEditOperation>();
        // The operation stores the before and after copies together with the current layer index
        // and the object's position in that layer.
        operation->defineOperationModifyObject(
            layers.getCurrentLayerIndex(), before, *object,
            layers.getCurrentLayer()->getObjects()->getObjectPosition(object.get()));
        window->recordOperation(operation);
        window->showSelectionHandles();
    });
}
