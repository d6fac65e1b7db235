#include "document/documentobjects.h"

#include "document/clsEllipse.h"
#include "document/clsLine.h"
#include "document/clsRectangle.h"
#include "document/objectfactory.h"
#include "document/objecttype.h"

namespace vlm {

void registerDocumentObjects()
{
    ObjectFactory::registerType(ObjectType::Line, [] { return std::make_shared<clsLine>(); });
    ObjectFactory::registerType(ObjectType::Rectangle, [] { return std::make_shared<clsRectangle>(); });
    ObjectFactory::registerType(ObjectType::Ellipse, [] { return std::make_shared<clsEllipse>(); });
}

} // namespace vlm
