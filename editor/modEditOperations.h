#pragma once
// The Edit menu's commands on the selection of a document window: copy,
// cut and paste through the program's object clipboard, delete, the
// alignment of the selected objects and the z-order of one object. Each
// command that changes the document records one undo step and redraws the
// canvas; a command that finds nothing to act on records nothing. Each
// takes the window first and does nothing without one; failures are
// reported under the command's name.

#include <cstdint>

class frmVLDoc;

namespace modEditOperations {

// The selection's deep copies become the object clipboard, moved as a
// group to the page's top-left corner; Cut then deletes the selection.
// With the area band of a paint layer shown the area is copied instead.
void copyToClipboard(frmVLDoc *window, bool cut);
// Deep copies of the clipboard in front of the current layer, selected,
// named uniquely, converted for the window's data source; tool 1 current.
// Nothing is pasted that the document's reader would not take
// (vlm::acceptsPastedObjects), and the user is told why.
void pasteFromClipboard(frmVLDoc *window);

} // namespace modEditOperations

namespace modObjectManagement {

// The selected objects of an object layer removed (nothing during a drag);
// on a paint layer the shown area erased or the floating area discarded.
void deleteSelectedArea(frmVLDoc *window);

} // namespace modObjectManagement

namespace modAlign {

// Alignment codes: horizontal 1 left edges, 2 centres, 3 right edges;
// vertical 1 top edges, 2 middles, 3 bottom edges; 0 leaves that axis.
// Reference 0 aligns the selection as a group to the page, 1 every other
// selected object to the active one.
void alignSelectedObjects(frmVLDoc *window, int32_t horizontalAlignment, int32_t verticalAlignment,
                          int32_t alignReference);

} // namespace modAlign

namespace modObjectArrangement {

// The single selected object moved to the front, to the back, one place
// forward or one place back within its layer.
void objectBringToFront(frmVLDoc *window);
void objectSendToBack(frmVLDoc *window);
void raiseObject(frmVLDoc *window);
void lowerObject(frmVLDoc *window);

} // namespace modObjectArrangement
