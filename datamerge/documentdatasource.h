#pragma once
// What makes clsDatabase the data source of every document: a new document
// gets one of its own, the print context counts the records of its current
// query, and its settings go into the DATABASE block of the document file
// (written only while a database is associated).

namespace vlm {

// Installs the document's data-source hooks and registers the block with
// the document file container; start-up runs it once before any document is
// made, written or read.
void registerDocumentDataSource();

} // namespace vlm
