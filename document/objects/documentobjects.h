#pragma once
// The drawing-object classes of the document model, registered with the
// object factory by their type codes. The program's entry runs this once
// before any envelope is made.

namespace vlm {

// Registers the line (0), rectangle (1), ellipse (2), gradient (3), image (4)
// and text (5).
void registerDocumentObjects();

} // namespace vlm
