/*
 * Registers the six document-model drawing classes with the object factory. Each creator makes a
 * new shared object of its class under its ObjectType code.
 */
#include "document/objects/documentobjects.h"

#include "document/objects/clsEllipse.h"
#include "document/objects/clsGradient.h"
#include "document/objects/clsImage.h"
#include "document/objects/clsLine.h"
#include "document/objects/clsRectangle.h"
#include "document/objects/clsText.h"
#include "document/objects/objectfactory.h"
#include "document/objects/objecttype.h"

namespace vlm {

void registerDocumentObjects()
{
    // A later registerType for one of these codes replaces the creator set here. The boolean
    // results are not checked.
    ObjectFactory::registerType(ObjectType::Line, [] { return std::make_shared<clsLine>(); });
    ObjectFactory::registerType(ObjectType::Rectangle, [] { return std::make_shared<clsRectangle>(); });
    ObjectFactory::registerType(ObjectType::Ellipse, [] { return std::make_shared<clsEllipse>(); });
    ObjectFactory::registerType(ObjectType::Gradient, [] { return std::make_shared<clsGradient>(); });
    ObjectFactory::registerType(ObjectType::Image, [] { return std::make_shared<clsImage>(); });
    ObjectFactory::registerType(ObjectType::Text, [] { return std::make_shared<clsText>(); });
}

} // namespace vlm
