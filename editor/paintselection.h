#pragma once
// A selected area of a paint layer (the window's band shpDoc, in canvas
// pixels) as a picture: taken as an image object, cut, copied to the
// object clipboard or deleted; and the lifted area floating on the layer
// (a selected image in its object list) merged into the painting or
// discarded. Each does nothing without a window and reports its failures
// under its own name.

#include <memory>

class clsImage;
class frmVLDoc;

namespace modSelection {

// An image of the area of the paint buffer under the band (clipped to the
// canvas) at its place in document dots; with the cut flag the area
// becomes transparent in the buffer and in the current layer's painting.
// The band is hidden. None when no scratch picture is to be had.
std::shared_ptr<clsImage> getSelectionImageObject(frmVLDoc *window, bool cut);
// The area copied, or cut as one ModifyLayer step, into the object
// clipboard, which then holds it alone, at (0, 0), selected and active.
void selectionCopyToClipboard(frmVLDoc *window, bool cut);
// The area cleared to transparent as one ModifyLayer step.
void selectionDelete(frmVLDoc *window);
// The first step of ending the selection (PaintTools::mergeFloatingSelection):
// on a paint layer with selected objects, the lifted area is drawn into
// the painting, the layer's list emptied and area selection made the
// current tool, as one ModifyLayer step; the band is hidden. True when an
// area was merged.
bool mergeLiftedArea(frmVLDoc *window);

} // namespace modSelection

namespace modDrag {

// Discards a lifted area: on a paint layer with selected objects they are
// dropped (the hole of the lift stays; undoing the lift's step brings the
// area back) and area selection becomes the current tool; no step. In
// every case the drag ends, no object is active and the handles go.
void resetPaintSelection(frmVLDoc *window);

} // namespace modDrag
