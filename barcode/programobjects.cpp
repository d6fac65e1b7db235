/*
 * Registers the document, data merge and barcode object classes, then the document data source, in
 * that order.
 */
#include "barcode/programobjects.h"

#include "barcode/barcodeobjects.h"
#include "datamerge/documentdatasource.h"
#include "datamerge/datamergeobjects.h"
#include "document/objects/documentobjects.h"

namespace vlm {

void registerProgramObjects()
{
    registerDocumentObjects();
    registerDataMergeObjects();
    registerBarcodeObjects();
    registerDocumentDataSource();
}

} // namespace vlm
