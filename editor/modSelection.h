#pragma once
// Selecting every object of the current layer, or none.

class frmVLDoc;

namespace modSelection {

// On an object layer tool 1 becomes current and every object is selected
// with its handles shown; on a paint layer area selection becomes current
// with the band over the whole canvas. Nothing without a window or on a
// hidden layer. Failures are reported as "selectAll".
void selectAll(frmVLDoc *window);
// Ends the selection and refreshes the command states; failures are
// reported as "unSelectAll".
void unSelectAll(frmVLDoc *window);

} // namespace modSelection
