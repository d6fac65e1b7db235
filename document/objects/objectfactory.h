#pragma once
// The creators of the drawing-object classes by type code, held in
// services::objectCreators. Each subsystem that defines drawing objects
// registers its classes here, so that an envelope can make any of them
// without knowing the classes; a known code with no creator registered
// behaves as an unknown code.

#include "document/objects/objecttype.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace vlm {

class DrawingObject;

// Makes a new object of its class with default properties.
using ObjectCreator = std::function<std::shared_ptr<DrawingObject>()>;
// The creator of every known type code, by code.
using ObjectCreators = std::array<ObjectCreator, size_t(ObjectType::Count)>;

namespace ObjectFactory {

// Registers the creator of a known type code (an empty creator removes
// it); false, and nothing registered, for any other code.
bool registerType(int32_t objectType, ObjectCreator creator);

bool isRegistered(int32_t objectType);

// A new object of the type; nullptr for an unknown or unregistered code.
std::shared_ptr<DrawingObject> create(int32_t objectType);

} // namespace ObjectFactory
} // namespace vlm
