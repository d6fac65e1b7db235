// Edit, Stretch to: the one selected object made as wide, as high or as
// large as the page.

#include "shell/frmMain.h"

#include "common/failures.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsLine.h"
#include "document/objects/clsObject.h"
#include "document/objects/objecttype.h"
#include "editor/clsEditOperation.h"
#include "editor/frmVLDoc.h"
#include "editor/picturelimits.h"

namespace {

// The end with the smaller coordinate to 0, the other to the edge.
void stretchEnds(int32_t &first, int32_t &second, int32_t edge)
{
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
        if (selection->getNumberOfObjects() != 1)
            return;
        const clsCollObj::Object object = selection->getObjectItem(1);
        clsObject before;
        before.assignObject(*object);
        const int32_t width = window->getDocWidth();
        const int32_t height = window->getDocHeight();
        if (object->getObjectType() == ObjectType::Line) {
            auto &line = dynamic_cast<clsLine &>(*object->getObjectData());
            int32_t x1 = line.getX1(), x2 = line.getX2(), y1 = line.getY1(), y2 = line.getY2();
            if (direction != 1)
                stretchEnds(x1, x2, width);
            if (direction != 0)
                stretchEnds(y1, y2, height);
            line.setX1(x1);
            line.setX2(x2);
            line.setY1(y1);
            line.setY2(y2);
        } else {
            const clsBoundingBox box = object->getBoundingBox().value_or(clsBoundingBox());
            switch (direction) {
            case 0: object->reshapeObject(0, box.getY(), width, box.getHeight()); break;
            case 1: object->reshapeObject(box.getX(), 0, box.getWidth(), height); break;
            default: object->reshapeObject(0, 0, width, height); break;
            }
            if (!vlm::acceptsChangedObject(*window->getDocumentData(), *object, before))
                return;
        }
        clsCollLayers &layers = window->getDocLayers();
        auto operation = std::make_shared<clsEditOperation>();
        operation->defineOperationModifyObject(
            layers.getCurrentLayerIndex(), before, *object,
            layers.getCurrentLayer()->getObjects()->getObjectPosition(object.get()));
        window->recordOperation(operation);
        window->showSelectionHandles();
    });
}
