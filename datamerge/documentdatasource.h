#pragma once
// The DATABASE block of the document file: a document's data-source
// settings (clsDatabase's record), written only while a database is
// associated with the document.

namespace vlm {

// Registers the block with the document file container; start-up runs it
// once before any document is written or read.
void registerDatabaseBlock();

} // namespace vlm
