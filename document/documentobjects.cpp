/*
 * Registers with ObjectFactory a maker for each of six drawing object types, each maker building a
 * new default object of its class.
 */
#include "document/documentobjects.h"

#include "document/clsEllipse.h"
#include "document/clsGradient.h"
#include "document/clsImage.h"
#include "document/clsLine.h"
#include "document/clsRectangle.h"
#include "document/clsText.h"
#include "document/objectfactory.h"
#include "document/objecttype.h"

namespace vlm {

// Each lambda calls make_shared on every call, so two objects made for the same type never share
// one instance.
void registerDocumentObjects()
{
    ObjectFactory::registerType(ObjectType::Line, [] { return std::make_shared<clsLine>(); });
    ObjectFactory::registerType(ObjectType::Rectangle, [] { return std::make_shared<clsRectangle>(); });
    ObjectFactory::registerType(ObjectType::Ellipse, [] { return std::make_shared<clsEllipse>(); });
    ObjectFactory::registerType(ObjectType::Gradient, [] { return std::make_shared<clsGradient>(); });
    ObjectFactory::registerType(ObjectType::Image, [] { return std::make_shared<clsImage>(); });
    ObjectFactory::registerType(ObjectType::Text, [] { return std::make_shared<clsText>(); });
}

} // namespace vlm
