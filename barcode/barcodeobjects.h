#pragma once
// The drawing objects of the barcode subsystem, made known to the envelopes.

namespace vlm {

// Registers the barcode (type 7) with ObjectFactory and tells the
// preferences how many symbologies there are (services::barcodeTypeCount).
// The program's entry runs it once at start-up, after
// modBarcode::initializeBarcodeTables.
void registerBarcodeObjects();

} // namespace vlm
