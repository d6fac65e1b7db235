#include "document/objects/objectfactory.h"

#include "document/objects/drawingobject.h"
#include "document/objects/objecttype.h"

#include <array>

namespace vlm::ObjectFactory {
namespace {

std::array<ObjectCreator, 10> &creators()
{
    static std::array<ObjectCreator, 10> registry;
    return registry;
}

} // namespace

bool registerType(int32_t object_type, ObjectCreator creator)
{
    if (!ObjectType::isKnown(object_type))
        return false;
    creators()[size_t(object_type)] = std::move(creator);
    return true;
}

bool isRegistered(int32_t object_type)
{
    return ObjectType::isKnown(object_type) && bool(creators()[size_t(object_type)]);
}

std::shared_ptr<DrawingObject> create(int32_t object_type)
{
    if (!isRegistered(object_type))
        return nullptr;
    return creators()[size_t(object_type)]();
}

} // namespace vlm::ObjectFactory
