/*
 * Registers the barcode drawing object with the object factory and installs the symbology count in
 * the shared services.
 */
#include "barcode/barcodeobjects.h"

#include "barcode/clsBarcode.h"
#include "barcode/symbologies.h"
#include "common/services.h"
#include "document/objects/objectfactory.h"
#include "document/objects/objecttype.h"

namespace vlm {

void registerBarcodeObjects()
{
    ObjectFactory::registerType(ObjectType::Barcode, [] { return std::make_shared<clsBarcode>(); });
    services::barcodeTypeCount.install(modBarcode::SymbologyCount);
}

} // namespace vlm
