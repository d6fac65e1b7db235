#pragma once
// The roads from a document to the screen: the full redraw of a window's
// design, the redraw of its dirty tiles, the redraw of every open window
// after a drawing preference changed, and the zoom tool's click.

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>
#include <Qt>

#include <cstdint>
#include <optional>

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
// The layer preview shows anew the part of the current layer that changed
// when it is given (dots; an empty one leaves it as it is), otherwise the
// tiles. Failures are reported as "updateDocumentAreas".
void updateDocumentAreas(frmVLDoc *window, vlm::PictureBox &picDestination, const clsUpdateArea &updateTiles,
                         bool refreshControls, const std::optional<QRect> &layerChanged = std::nullopt);

// Every open document window composed again from its layer pictures, then
// the command states of the current window.
void renderAllOpenDocuments();

// The zoom tool's mouse-down: steps the main window's zoom list (left
// button in, right button out, no shift keys) and shows the zoom pointer
// on the canvas. Failures are reported as "zoomDocument".
void zoomDocument(frmVLDoc *window, Qt::MouseButton button, int shiftState);

// The Insert menu's notes: a text object of the rich text at the page's
// top-left corner, added to the current layer as one step. Nothing without
// a window or a current layer; failures are reported as
// "loadTextOnDocument".
void loadTextOnDocument(frmVLDoc *window, const QByteArray &richText);

// The Insert menu's stamps: an image of the built-in picture of that name
// with its transparent parts in the key colour
// (modPictureBox::getBuiltInPicture), one inch square at the page's
// top-left corner, added as one step. Nothing without a window, a current
// layer or such a picture; failures are reported as
// "loadImageFromResourceOnDocument".
void loadImageFromResourceOnDocument(frmVLDoc *window, const QString &pictureName);

// The rubber band's box from its anchor and the pointer, by the shift
// state: 0 the box between them; 1 (Shift) a square from the anchor whose
// side is the shorter distance, on the pointer's side; 2 (Ctrl) the box
// centred on the anchor; 3 (Shift and Ctrl) the square centred on the
// anchor whose side is the shorter doubled distance. Any other shift state
// leaves the box as it is.
void shapeRestrain(int shiftState, QPoint anchor, QPoint pointer, QRect &box);

// The free end of the rubber line: the pointer, or with Shift alone the
// pointer snapped to the horizontal, the vertical or a 45-degree diagonal
// from the fixed end by the slope rounded half to even (0 horizontal, 1 and
// -1 the diagonals, any other vertical).
QPoint lineFreeEnd(int shiftState, QPoint fixedEnd, QPoint pointer);

} // namespace modDocumentOperations
