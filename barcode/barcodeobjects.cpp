#include "barcode/barcodeobjects.h"

#include "barcode/clsBarcode.h"
#include "document/objects/objectfactory.h"
#include "document/objects/objecttype.h"

namespace vlm {

void registerBarcodeObjects()
{
    ObjectFactory::registerType(ObjectType::Barcode, [] { return std::make_shared<clsBarcode>(); });
}

} // namespace vlm
