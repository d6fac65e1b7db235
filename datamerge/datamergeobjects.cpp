/*
 * Registers with the object factory a maker for each of the three data-merge object types. Each
 * maker returns a new shared instance, so the factory can create these objects by their type
 * codes.
 */
#include "datamerge/datamergeobjects.h"

#include "datamerge/clsAutoNumber.h"
#include "datamerge/clsDBField.h"
#include "datamerge/clsDBPicture.h"
#include "document/objects/objectfactory.h"
#include "document/objects/objecttype.h"

namespace vlm {

void registerDataMergeObjects()
{
    ObjectFactory::registerType(ObjectType::AutoNumber, [] { return std::make_shared<clsAutoNumber>(); });
    ObjectFactory::registerType(ObjectType::DatabaseField, [] { return std::make_shared<clsDBField>(); });
    ObjectFactory::registerType(ObjectType::DatabasePicture, [] { return std::make_shared<clsDBPicture>(); });
}

} // namespace vlm
