#pragma once
// Every drawing-object class and document-file block the program knows:
// the document's own shapes, texts, gradients and images, the data merge's
// fields and pictures with the document's data source and its DATABASE
// block, and the barcode. The program,
// its tools and its fuzzer register them once at start, after
// modBarcode::initializeBarcodeTables, before any envelope is made or any
// file is read.

namespace vlm {

void registerProgramObjects();

} // namespace vlm
