#pragma once
// The drawing-object classes of the data merge, registered with the object
// factory by their type codes. The program's entry runs this once, after
// the document's own classes, before any envelope is made.

namespace vlm {

// Registers the auto-number (6), the database field (8) and the database
// picture (9).
void registerDataMergeObjects();

} // namespace vlm
