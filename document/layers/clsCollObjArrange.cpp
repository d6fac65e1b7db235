// Alignment, even spacing, keeping objects on the page, and pasting.

#include "document/layers/clsCollObj.h"

#include "common/failures.h"
#include "platform/error.h"
#include "document/geometry/clsBoundingBox.h"
#include "document/objects/fieldlinkedobject.h"
#include "document/fieldpresence.h"

bool clsCollObj::alignObject(const clsBoundingBox &documentBoundingBox, int32_t horizontalAlignment,
                             int32_t verticalAlignment, int32_t alignReference)
{
    return vlm::reportingFailures(QStringLiteral("alignObject"), vlm::ErrorsOnly, [&] {
        if (alignReference == 0)
            return alignToDocument(documentBoundingBox, horizontalAlignment, verticalAlignment);
        return alignToActiveObject(documentBoundingBox, horizontalAlignment, verticalAlignment);
    });
}

bool clsCollObj::alignToDocument(const clsBoundingBox &documentBoundingBox, int32_t horizontalAlignment,
                                 int32_t verticalAlignment)
{
    const std::shared_ptr<clsCollObj> selection = getSelection();
    // The group box is the union of all selected boxes. An object with no box is skipped: while
    // group is empty, assigning an empty box leaves it empty, so the next real box starts the
    // union.
    std::optional<clsBoundingBox> group;
    for (int32_t i = 1; i <= selection->getNumberOfObjects(); ++i) {
        const std::optional<clsBoundingBox> box = selection->getObjectItem(i)->getBoundingBox();
        if (!group)
            group = box;
        else if (box)
            group->unionWith(&*box);
    }
    // False when nothing is selected or no selected object has a box.
    if (!group)
        return false;
    // One offset is worked out from the group's box and applied to every selected object, so their
    // positions relative to each other do not change.
    const int32_t x_offset = documentBoundingBox.getHorizontalOffset(*group, horizontalAlignment);
    const int32_t y_offset = documentBoundingBox.getVerticalOffset(*group, verticalAlignment);
    for (int32_t i = 1; i <= selection->getNumberOfObjects(); ++i)
        selection->getObjectItem(i)->moveObject(x_offset, y_offset);
    return true;
}

bool clsCollObj::alignToActiveObject(const clsBoundingBox &documentBoundingBox, int32_t horizontalAlignment,
                                     int32_t verticalAlignment)
{
    const std::shared_ptr<clsCollObj> selection = getSelection();
    // active_ only needs to exist; it does not have to be among the selected objects for this
    // check.
    if (!active_ || selection->getNumberOfObjects() < 2)
        return false;
    const std::optional<clsBoundingBox> target = active_->getBoundingBox();
    // The thrown error is caught by reportingFailures in alignObject and reported under that name.
    if (!target)
        throw vlm::Error(vlm::ErrorNumber::ObjectNotSet);
    for (int32_t i = 1; i <= selection->getNumberOfObjects(); ++i) {
        const Object object = selection->getObjectItem(i);
        // The active object itself is found by name and left in place.
        if (object->getObjectName() == active_->getObjectName())
            continue;
        const std::optional<clsBoundingBox> box = object->getBoundingBox();
        if (!box)
            continue;
        object->moveObject(target->getHorizontalOffset(*box, horizontalAlignment),
                           target->getVerticalOffset(*box, verticalAlignment));
        // Each moved object is pulled back onto the document box; alignment to the document does
        // no such step.
        constrainObjectWithinBoundaries(*object, documentBoundingBox);
    }
    return true;
}

bool clsCollObj::setInterspacing(int32_t interspacingOption, int32_t spacingPixels)
{
    switch (interspacingOption) {
    case 0: return setHorizontalInterspacing(spacingPixels);
    case 1: return setVerticalInterspacing(spacingPixels);
    default: return false;
    }
}

bool clsCollObj::setHorizontalInterspacing(int32_t spacingPixels)
{
    return vlm::reportingFailures(QStringLiteral("setHorizontalInterspacing"), vlm::ErrorsOnly, [&] {
        // Position 1 stays where it is. Example with spacing 10: object 1 has xMax 100, so object
        // 2 moves to x 110; object 3 then reads object 2's box after that move.
        for (int32_t i = 2; i <= getNumberOfObjects(); ++i) {
            const std::optional<clsBoundingBox> previous = getObjectItem(i - 1)->getBoundingBox();
            const std::optional<clsBoundingBox> box = getObjectItem(i)->getBoundingBox();
            // A missing box stops the loop with an error, and moves already made stay in place.
            if (!previous || !box)
                throw vlm::Error(vlm::ErrorNumber::ObjectNotSet);
            getObjectItem(i)->reshapeObject(previous->getXMax() + spacingPixels, box->getY(), box->getWidth(),
                                            box->getHeight());
        }
        return true;
    });
}

bool clsCollObj::setVerticalInterspacing(int32_t spacingPixels)
{
    return vlm::reportingFailures(QStringLiteral("setVerticalInterspacing"), vlm::ErrorsOnly, [&] {
        for (int32_t i = 2; i <= getNumberOfObjects(); ++i) {
            const std::optional<clsBoundingBox> previous = getObjectItem(i - 1)->getBoundingBox();
            const std::optional<clsBoundingBox> box = getObjectItem(i)->getBoundingBox();
            if (!previous || !box)
                throw vlm::Error(vlm::ErrorNumber::ObjectNotSet);
            getObjectItem(i)->reshapeObject(box->getX(), previous->getYMax() + spacingPixels, box->getWidth(),
                                            box->getHeight());
        }
        return true;
    });
}

void clsCollObj::constrainObjectWithinBoundaries(clsObject &object, const clsBoundingBox &boundaryBoundingBox)
{
    vlm::reportingFailures(QStringLiteral("constrainObjectWithinBoundaries"), vlm::ErrorsOnly, [&] {
        const std::optional<clsBoundingBox> box = object.getBoundingBox();
        if (!box)
            throw vlm::Error(vlm::ErrorNumber::ObjectNotSet);
        const auto offset = [](int32_t objectMin, int32_t objectMax, int32_t boundaryMin,
                               int32_t boundaryMax) {
            // Example on one axis: an object at 200..250 with boundary 0..100 gives 100 - 200 =
            // -100, moving it to 100..150 so it touches the edge. An object at -50..-10 gives 0 -
            // (-10) = 10, moving it to -40..0.
            int32_t value = 0;
            if (objectMax < boundaryMin)
                value = boundaryMin - objectMax;
            if (boundaryMax < objectMin)
                value = boundaryMax - objectMin;
            return value;
        };
        const int32_t x_offset = offset(box->getXMin(), box->getXMax(), boundaryBoundingBox.getXMin(),
                                        boundaryBoundingBox.getXMax());
        const int32_t y_offset = offset(box->getYMin(), box->getYMax(), boundaryBoundingBox.getYMin(),
                                        boundaryBoundingBox.getYMax());
        // moveObject is skipped when the object already overlaps or lies inside the box on both
        // axes.
        if (x_offset != 0 || y_offset != 0)
            object.moveObject(x_offset, y_offset);
    });
}

bool clsCollObj::pasteObjects(const clsCollObj &copiedObjects, const vlm::FieldPresence *databaseSettings,
                              const clsBoundingBox &docBoundingBox)
{
    return vlm::skippingFailures([&] {
        // Each addObject inserts at position 1, so adding from the last copy to the first keeps
        // the order. Example: copying A,B,C adds C, then B in front of it, then A, leaving A,B,C
        // at the front.
        for (int32_t i = copiedObjects.getNumberOfObjects(); i >= 1; --i) {
            Object copy = std::make_shared<clsObject>();
            copy->assignObject(*copiedObjects.getObjectItem(i));
            // This runs before the name check, because turning the copy into a plain object gives
            // it a new name.
            unlinkMissingField(*copy, databaseSettings);
            // The check ignores case, so "Rectangle 1" clashes with an existing "rectangle 1".
            if (doesObjectNameExists(copy->getObjectName()))
                copy->setObjectName(getUniqueObjectName(*copy));
            if (!addObject(copy))
                return false;
            // Constraining happens after addObject; copy still points at the envelope that is now
            // in the list.
            constrainObjectWithinBoundaries(*copy, docBoundingBox);
        }
        // Position 1 holds the first copied object, which was the last one added.
        setActiveObjectIndex(1);
        return true;
    });
}

void clsCollObj::unlinkMissingField(clsObject &copy, const vlm::FieldPresence *databaseSettings) const
{
    auto *linked = dynamic_cast<vlm::FieldLinkedObject *>(copy.getObjectData().get());
    if (!linked || !linked->isLinkedToField())
        return;
    // Null settings count every field as missing, so every linked copy is unlinked.
    if (databaseSettings && databaseSettings->isFieldPresent(linked->getLinkedFieldName()))
        return;
    const std::optional<vlm::FieldLinkedObject::Replacement> replacement = linked->unlinkField();
    // With no replacement object, the copy keeps its data in whatever state unlinkField left it.
    if (!replacement || !replacement->object)
        return;
    copy.setObjectData(replacement->object_type, replacement->object.get());
    // The copy is renamed after setObjectData, so the name is based on the replacement's
    // identifier.
    copy.setObjectName(getUniqueObjectName(copy));
}
