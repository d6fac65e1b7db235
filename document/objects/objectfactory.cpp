/*
 * Keeps one creator per known type code in services::objectCreators, and makes objects by calling
 * the creator stored for a code.
 */
#include "document/objects/objectfactory.h"

#include "document/objects/drawingobject.h"
#include "document/objects/objecttype.h"
#include "document/services.h"

namespace vlm::ObjectFactory {

bool registerType(int32_t objectType, ObjectCreator creator)
{
    if (!ObjectType::isKnown(objectType))
        return false;
    // The whole table is copied, one entry is replaced and the table is installed again, so the
    // other entries are kept.
    ObjectCreators creators = services::objectCreators.current();
    creators[size_t(objectType)] = std::move(creator);
    services::objectCreators.install(std::move(creators));
    return true;
}

bool isRegistered(int32_t objectType)
{
    // isKnown is checked first, which keeps the index within the array.
    return ObjectType::isKnown(objectType) && bool(services::objectCreators.current()[size_t(objectType)]);
}

std::shared_ptr<DrawingObject> create(int32_t objectType)
{
    if (!isRegistered(objectType))
        return nullptr;
    // Calls the registered creator, so each call gives a new object.
    return services::objectCreators.current()[size_t(objectType)]();
}

} // namespace vlm::ObjectFactory
