#pragma once
// The roads from a document to the screen: the full redraw of a window's
// design, the redraw of its dirty tiles, the redraw of every open window
// after a drawing preference changed, and the zoom tool's click.

#include <Qt>

#include <cstdint>

class clsUpdateArea;
class frmVLDoc;

namespace vlm {
class PictureBox;
}

namespace modDocumentOperations {

// The whole design of the window's document into the picture, with the
// render flag (0 the current layer rendered anew, 1 every layer, 2 the
// pictures as they are), the grid and the active-layer highlight as the
// preferences say; the wait cursor shows meanwhile. With refreshControls
// the command states follow. Failures are reported as
// "renderFormsDocument"; the picture keeps what it showed.
void renderFormsDocument(vlm::PictureBox &picDestination, frmVLDoc *window, int32_t renderFlag,
                         bool refreshControls);

// Only the dirty tiles of the window's document; nothing without a window.
// Failures are reported as "updateDocumentAreas".
void updateDocumentAreas(frmVLDoc *window, vlm::PictureBox &picDestination, const clsUpdateArea &updateTiles,
                         bool refreshControls);

// Every open document window composed again from its layer pictures, then
// the command states of the current window.
void renderAllOpenDocuments();

// The zoom tool's mouse-down: steps the main window's zoom list (left
// button in, right button out, no shift keys) and shows the zoom pointer
// on the canvas. Failures are reported as "zoomDocument".
void zoomDocument(frmVLDoc *window, Qt::MouseButton button, int shiftState);

} // namespace modDocumentOperations
