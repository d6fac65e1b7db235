#include "document/objects/objectfactory.h"

#include "document/objects/drawingobject.h"
#include "document/objects/objecttype.h"
#include "document/services.h"

namespace vlm::ObjectFactory {

bool registerType(int32_t object_type, ObjectCreator creator)
{
    if (!ObjectType::isKnown(object_type))
        return false;
    ObjectCreators creators = services::objectCreators.current();
    creators[size_t(object_type)] = std::move(creator);
    services::objectCreators.install(std::move(creators));
    return true;
}

bool isRegistered(int32_t object_type)
{
    return ObjectType::isKnown(object_type) && bool(services::objectCreators.current()[size_t(object_type)]);
}

std::shared_ptr<DrawingObject> create(int32_t object_type)
{
    if (!isRegistered(object_type))
        return nullptr;
    return services::objectCreators.current()[size_t(object_type)]();
}

} // namespace vlm::ObjectFactory
