/*
 * Searches every layer's object list for objects whose data is a vlm::FieldLinkedObject, either to
 * test for database field links or to drop them. findLinkedObject is the read-only walk and stops
 * at the first match. The two presence queries build on it inside reportingFailures.
 * removeLinkedObjects is the walk that changes the lists: it calls unlinkField on each object its
 * predicate picks and removes the object when that call yields a replacement.
 */
#include "document/layers/clsCollLayers.h"

#include "common/failures.h"
#include "document/fieldpresence.h"
#include "document/objects/fieldlinkedobject.h"

// Goes through layers 1..N and, in each, objects 1..M. The dynamic_cast yields null for objects of
// any other type, so they are skipped. With no layers or no match the result is false.
bool clsCollLayers::findLinkedObject(const std::function<bool(const vlm::FieldLinkedObject &)> &visit) const
{
    for (int32_t l = 1; l <= getNumberOfLayers(); ++l) {
        const std::shared_ptr<clsCollObj> &objects = getLayerItem(l)->getObjects();
        for (int32_t o = 1; o <= objects->getNumberOfObjects(); ++o) {
            const auto *linked = dynamic_cast<const vlm::FieldLinkedObject *>(
                objects->getObjectItem(o)->getObjectData().get());
            if (linked && visit(*linked))
                return true;
        }
    }
    return false;
}

bool clsCollLayers::areDBFieldsPresent() const
{
    return vlm::reportingFailures(QStringLiteral("areDBFieldsPresent"), vlm::ErrorsAndMemory, [&] {
        return findLinkedObject(
            [](const vlm::FieldLinkedObject &linked) { return linked.isLinkedToField(); });
    });
}

bool clsCollLayers::isDBFieldPresent(const QString &fieldName) const
{
    return vlm::reportingFailures(QStringLiteral("isDBFieldPresent"), vlm::ErrorsAndMemory, [&] {
        return findLinkedObject([&](const vlm::FieldLinkedObject &linked) {
            // The field names are compared exactly, so case matters here, unlike the name lookups
            // in clsCollObj.
            return linked.isLinkedToField() && linked.getLinkedFieldName() == fieldName;
        });
    });
}

void clsCollLayers::removeLinkedObjects(const std::function<bool(const vlm::FieldLinkedObject &)> &lost)
{
    for (int32_t l = 1; l <= getNumberOfLayers(); ++l) {
        const std::shared_ptr<clsCollObj> &objects = getLayerItem(l)->getObjects();
        // The walk runs from the last position to the first, so removing position o leaves the
        // positions still to visit (1..o-1) unchanged.
        for (int32_t o = objects->getNumberOfObjects(); o >= 1; --o) {
            auto *linked =
                dynamic_cast<vlm::FieldLinkedObject *>(objects->getObjectItem(o)->getObjectData().get());
            // What cannot live without its link answers a replacement.
            if (linked && lost(*linked) && linked->unlinkField())
                objects->removeObject(o);
        }
    }
}

void clsCollLayers::removeAllDBFields()
{
    // Every field-linked object counts as lost, even one whose isLinkedToField is false, so
    // unlinkField is called on each of them.
    removeLinkedObjects([](const vlm::FieldLinkedObject &) { return true; });
}

void clsCollLayers::removeNonExistentFields(const vlm::FieldPresence *databaseSettings)
{
    // With no settings nothing is removed. pasteObjects instead treats null settings as every
    // field being missing.
    if (!databaseSettings)
        return;
    removeLinkedObjects([&](const vlm::FieldLinkedObject &linked) {
        return linked.isLinkedToField() && !databaseSettings->isFieldPresent(linked.getLinkedFieldName());
    });
}
