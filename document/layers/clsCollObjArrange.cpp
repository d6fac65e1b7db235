// Alignment, even spacing, keeping objects on the page, and pasting.

#include "document/layers/clsCollObj.h"

#include "common/failures.h"
#include "platform/error.h"
#include "document/geometry/clsBoundingBox.h"
#include "document/objects/fieldlinkedobject.h"
#include "document/fieldpresence.h"

bool clsCollObj::alignObject(const clsBoundingBox &document_bounding_box, int32_t horizontal_alignment,
                             int32_t vertical_alignment, int32_t align_reference_)
{
    return vlm::reportingFailures(QStringLiteral("alignObject"), vlm::ErrorsOnly, [&] {
        if (align_reference_ == 0)
            return alignToDocument(document_bounding_box, horizontal_alignment, vertical_alignment);
        return alignToActiveObject(document_bounding_box, horizontal_alignment, vertical_alignment);
    });
}

bool clsCollObj::alignToDocument(const clsBoundingBox &document_bounding_box, int32_t horizontal_alignment,
                                 int32_t vertical_alignment)
{
    const std::shared_ptr<clsCollObj> selection = getSelection();
    std::optional<clsBoundingBox> group;
    for (int32_t i = 1; i <= selection->getNumberOfObjects(); ++i) {
        const std::optional<clsBoundingBox> box = selection->getObjectItem(i)->getBoundingBox();
        if (!group)
            group = box;
        else if (box)
            group->unionWith(&*box);
    }
    if (!group)
        return false;
    const int32_t x_offset = document_bounding_box.getHorizontalOffset(*group, horizontal_alignment);
    const int32_t y_offset = document_bounding_box.getVerticalOffset(*group, vertical_alignment);
    for (int32_t i = 1; i <= selection->getNumberOfObjects(); ++i)
        selection->getObjectItem(i)->moveObject(x_offset, y_offset);
    return true;
}

bool clsCollObj::alignToActiveObject(const clsBoundingBox &document_bounding_box, int32_t horizontal_alignment,
                                     int32_t vertical_alignment)
{
    const std::shared_ptr<clsCollObj> selection = getSelection();
    if (!active_ || selection->getNumberOfObjects() < 2)
        return false;
    const std::optional<clsBoundingBox> target = active_->getBoundingBox();
    if (!target)
        throw vlm::Error(vlm::ErrorNumber::ObjectNotSet);
    for (int32_t i = 1; i <= selection->getNumberOfObjects(); ++i) {
        const Object object = selection->getObjectItem(i);
        if (object->getObjectName() == active_->getObjectName())
            continue;
        const std::optional<clsBoundingBox> box = object->getBoundingBox();
        if (!box)
            continue;
        object->moveObject(target->getHorizontalOffset(*box, horizontal_alignment),
                           target->getVerticalOffset(*box, vertical_alignment));
        constrainObjectWithinBoundaries(*object, document_bounding_box);
    }
    return true;
}

bool clsCollObj::setInterspacing(int32_t interspacing_option, int32_t spacing_pixels)
{
    switch (interspacing_option) {
    case 0: return setHorizontalInterspacing(spacing_pixels);
    case 1: return setVerticalInterspacing(spacing_pixels);
    default: return false;
    }
}

bool clsCollObj::setHorizontalInterspacing(int32_t spacing_pixels)
{
    return vlm::reportingFailures(QStringLiteral("setHorizontalInterspacing"), vlm::ErrorsOnly, [&] {
        for (int32_t i = 2; i <= getNumberOfObjects(); ++i) {
            const std::optional<clsBoundingBox> previous = getObjectItem(i - 1)->getBoundingBox();
            const std::optional<clsBoundingBox> box = getObjectItem(i)->getBoundingBox();
            if (!previous || !box)
                throw vlm::Error(vlm::ErrorNumber::ObjectNotSet);
            getObjectItem(i)->reshapeObject(previous->getXMax() + spacing_pixels, box->getY(), box->getWidth(),
                                            box->getHeight());
        }
        return true;
    });
}

bool clsCollObj::setVerticalInterspacing(int32_t spacing_pixels)
{
    return vlm::reportingFailures(QStringLiteral("setVerticalInterspacing"), vlm::ErrorsOnly, [&] {
        for (int32_t i = 2; i <= getNumberOfObjects(); ++i) {
            const std::optional<clsBoundingBox> previous = getObjectItem(i - 1)->getBoundingBox();
            const std::optional<clsBoundingBox> box = getObjectItem(i)->getBoundingBox();
            if (!previous || !box)
                throw vlm::Error(vlm::ErrorNumber::ObjectNotSet);
            getObjectItem(i)->reshapeObject(box->getX(), previous->getYMax() + spacing_pixels, box->getWidth(),
                                            box->getHeight());
        }
        return true;
    });
}

void clsCollObj::constrainObjectWithinBoundaries(clsObject &object, const clsBoundingBox &boundary_bounding_box)
{
    vlm::reportingFailures(QStringLiteral("constrainObjectWithinBoundaries"), vlm::ErrorsOnly, [&] {
        const std::optional<clsBoundingBox> box = object.getBoundingBox();
        if (!box)
            throw vlm::Error(vlm::ErrorNumber::ObjectNotSet);
        const auto offset = [](int32_t objectMin, int32_t objectMax, int32_t boundaryMin, int32_t boundaryMax) {
            int32_t value = 0;
            if (objectMax < boundaryMin)
                value = boundaryMin - objectMax;
            if (boundaryMax < objectMin)
                value = boundaryMax - objectMin;
            return value;
        };
        const int32_t x_offset = offset(box->getXMin(), box->getXMax(), boundary_bounding_box.getXMin(),
                                        boundary_bounding_box.getXMax());
        const int32_t y_offset = offset(box->getYMin(), box->getYMax(), boundary_bounding_box.getYMin(),
                                        boundary_bounding_box.getYMax());
        if (x_offset != 0 || y_offset != 0)
            object.moveObject(x_offset, y_offset);
    });
}

bool clsCollObj::pasteObjects(const clsCollObj &copied_objects, const vlm::FieldPresence *database_settings,
                              const clsBoundingBox &doc_bounding_box)
{
    return vlm::skippingFailures([&] {
        for (int32_t i = copied_objects.getNumberOfObjects(); i >= 1; --i) {
            Object copy = std::make_shared<clsObject>();
            copy->assignObject(*copied_objects.getObjectItem(i));
            unlinkMissingField(*copy, database_settings);
            if (doesObjectNameExists(copy->getObjectName()))
                copy->setObjectName(getUniqueObjectName(*copy));
            if (!addObject(copy))
                return false;
            constrainObjectWithinBoundaries(*copy, doc_bounding_box);
        }
        setActiveObjectIndex(1);
        return true;
    });
}

void clsCollObj::unlinkMissingField(clsObject &copy, const vlm::FieldPresence *database_settings) const
{
    auto *linked = dynamic_cast<vlm::FieldLinkedObject *>(copy.getObjectData().get());
    if (!linked || !linked->isLinkedToField())
        return;
    if (database_settings && database_settings->isFieldPresent(linked->getLinkedFieldName()))
        return;
    const std::optional<vlm::FieldLinkedObject::Replacement> replacement = linked->unlinkField();
    if (!replacement || !replacement->object)
        return;
    copy.setObjectData(replacement->object_type, replacement->object.get());
    copy.setObjectName(getUniqueObjectName(copy));
}
