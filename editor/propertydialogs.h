#pragma once
// The property dialogs as the drawing objects' editors: each runs its
// dialog modally on a copy and, on OK, assigns the copy back to the object.

namespace vlm {

// Registers the editors of the line (type 0), the rectangle and the ellipse
// (1 and 2, the shape dialog on their shape properties), the gradient (3),
// the image (4), the text (5) and the auto-number (6), and installs "New
// Picture" as the picture chooser. The shell runs it at start-up.
void registerPropertyDialogs();

} // namespace vlm
