#include "document/layers/clsCollLayers.h"

#include "common/failures.h"
#include "document/fieldpresence.h"
#include "document/objects/fieldlinkedobject.h"

namespace {

// Puts the plain object that takes a linked one's place into its envelope,
// or leaves the envelope as it is for an object that unlinked itself.
void unlink(clsObject &envelope, vlm::FieldLinkedObject &linked)
{
    const std::optional<vlm::FieldLinkedObject::Replacement> replacement = linked.unlinkField();
    if (replacement && replacement->object)
        envelope.setObjectData(replacement->object_type, replacement->object.get());
}

} // namespace

bool clsCollLayers::findLinkedObject(
    const std::function<bool(clsObject &, vlm::FieldLinkedObject &)> &visit) const
{
    for (int32_t l = 1; l <= getNumberOfLayers(); ++l) {
        const std::shared_ptr<clsCollObj> &objects = getLayerItem(l)->getObjects();
        for (int32_t o = 1; o <= objects->getNumberOfObjects(); ++o) {
            const std::shared_ptr<clsObject> envelope = objects->getObjectItem(o);
            auto *linked = dynamic_cast<vlm::FieldLinkedObject *>(envelope->getObjectData().get());
            if (linked && visit(*envelope, *linked))
                return true;
        }
    }
    return false;
}

bool clsCollLayers::areDBFieldsPresent() const
{
    return vlm::reportingFailures(QStringLiteral("areDBFieldsPresent"), vlm::ErrorsAndMemory, [&] {
        return findLinkedObject(
            [](clsObject &, vlm::FieldLinkedObject &linked) { return linked.isLinkedToField(); });
    });
}

bool clsCollLayers::isDBFieldPresent(const QString &fieldName) const
{
    return vlm::reportingFailures(QStringLiteral("isDBFieldPresent"), vlm::ErrorsAndMemory, [&] {
        return findLinkedObject([&](clsObject &, vlm::FieldLinkedObject &linked) {
            return linked.isLinkedToField() && linked.getLinkedFieldName() == fieldName;
        });
    });
}

void clsCollLayers::convertAllDBFields()
{
    findLinkedObject([](clsObject &envelope, vlm::FieldLinkedObject &linked) {
        unlink(envelope, linked);
        return false;
    });
}

void clsCollLayers::removeAllDBFields()
{
    for (int32_t l = 1; l <= getNumberOfLayers(); ++l) {
        const std::shared_ptr<clsCollObj> &objects = getLayerItem(l)->getObjects();
        for (int32_t o = objects->getNumberOfObjects(); o >= 1; --o) {
            auto *linked =
                dynamic_cast<vlm::FieldLinkedObject *>(objects->getObjectItem(o)->getObjectData().get());
            // What cannot live without its link answers a replacement.
            if (linked && linked->unlinkField())
                objects->removeObject(o);
        }
    }
}

void clsCollLayers::convertNonExistentFields(const vlm::FieldPresence *databaseSettings)
{
    if (!databaseSettings)
        return;
    findLinkedObject([&](clsObject &envelope, vlm::FieldLinkedObject &linked) {
        if (linked.isLinkedToField() && !databaseSettings->isFieldPresent(linked.getLinkedFieldName()))
            unlink(envelope, linked);
        return false;
    });
}
