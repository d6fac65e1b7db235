#include "barcode/programobjects.h"

#include "barcode/barcodeobjects.h"
#include "datamerge/databaseblock.h"
#include "datamerge/datamergeobjects.h"
#include "document/documentobjects.h"

namespace vlm {

void registerProgramObjects()
{
    registerDocumentObjects();
    registerDataMergeObjects();
    registerBarcodeObjects();
    registerDatabaseBlock();
}

} // namespace vlm
