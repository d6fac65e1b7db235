/*
 * Draws a document window's design onto its canvas, either whole or only its dirty tiles, and puts
 * ready-made objects on the current layer. The full redraw and the tile redraw both go through the
 * redraw frame in the anonymous namespace. That frame holds the wait cursor and the update lock
 * around the document's own drawing, then refreshes the layer preview and the command states. The
 * redraw of every open window runs the full redraw per window without controls and refreshes the
 * controls once at the end. shapeRestrain and lineFreeEnd are pure geometry for rubber-band
 * feedback, and the selection band uses shapeRestrain. The two loaders build a text or image
 * object at the origin and hand it to the tool creators.
 */
#include "editor/modDocumentOperations.h"

#include "common/clsMousePointer.h"
#include "common/clsPreferences.h"
#include "common/failures.h"
#include "common/modPictureBox.h"
#include "document/clsDocument.h"
#include "document/geometry/clsUpdateArea.h"
#include "document/layers/clsCollLayers.h"
#include "document/objects/clsImage.h"
#include "document/objects/clsText.h"
#include "document/objects/objecttype.h"
#include "editor/clsCursorControl.h"
#include "editor/documentcanvas.h"
#include "editor/documenthost.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "editor/modLayerManagement.h"
#include "editor/namedcursors.h"
#include "editor/objectcreators.h"
#include "editor/services.h"
#include "editor/updatelock.h"
#include "editor/zoomsteps.h"
#include "platform/rounding.h"

#include <QComboBox>

#include <algorithm>
#include <cstdlib>

namespace modDocumentOperations {
namespace {

// The redraw's frame: the wait cursor, the window-update lock, the two
// drawing preferences; then the layer preview (of the part changed, in
// dots; empty for all; none when nothing changed), the command states when
// asked and the canvas shown anew when it was drawn.
template <typename Render>
void redraw(const QString &procedure, vlm::PictureBox &picDestination, frmVLDoc &window, bool refreshControls,
            const std::optional<QRect> &changed, Render &&render)
{
    clsMousePointer pointer;
    pointer.showWaitingState();
    vlm::reportingFailures(procedure, [&] {
        vlm::UpdateLock lock(&window);
        const clsPreferences &preferences = getApplicationPreferences();
        render(*window.getDocumentData(), preferences.isGridVisible(), preferences.getHighlightActiveLayer());
        // Released explicitly, so the layer preview and the command refresh below run outside the
        // update lock.
        lock.release();
        if (changed)
            modLayerManagement::showCurrentLayerSnapshot(&window, *changed);
        if (refreshControls)
            if (vlm::DocumentHost *host = vlm::services::documentHost.current())
                host->refreshControls(&window);
    });
    // Restored after reportingFailures returns, so the previous pointer comes back even when the
    // drawing failed and the failure was reported.
    pointer.restorePreviousState();
    // Only the window's own canvas box is refreshed; drawing into any other picture box leaves the
    // canvas as it was.
    if (&picDestination == &window.picDoc()->box())
        window.picDoc()->refresh();
}

} // namespace

void renderFormsDocument(vlm::PictureBox &picDestination, frmVLDoc *window, int32_t renderFlag,
                         bool refreshControls)
{
    if (!window)
        return;
    // An engaged but empty rectangle, which makes the layer preview redo the whole layer.
    redraw(QStringLiteral("renderFormsDocument"), picDestination, *window, refreshControls, QRect(),
           [&](clsDocument &document, bool show_grids, bool highlight) {
               document.generateCanvasPicture(picDestination, show_grids, highlight, renderFlag);
           });
}

void updateDocumentAreas(frmVLDoc *window, vlm::PictureBox &picDestination, const clsUpdateArea &updateTiles,
                         bool refreshControls, const std::optional<QRect> &layerChanged)
{
    if (!window)
        return;
    // Without a given area, the preview area is the union of all tiles. Tiles (0,0,10,10) and
    // (20,0,10,10) give (0,0,30,10). With no tiles the union stays empty, so the whole preview is
    // redone. A given empty area is reset instead, so the preview is not touched.
    std::optional<QRect> changed = layerChanged;
    if (!changed) {
        changed.emplace();
        // Tiles are numbered from 1, and a null tile is skipped.
        for (int32_t t = 1; t <= updateTiles.getNumberOfTiles(); ++t)
            if (const clsUpdateArea::Tile tile = updateTiles.getTile(t))
                *changed |= QRect(tile->getX(), tile->getY(), tile->getWidth(), tile->getHeight());
    } else if (changed->isEmpty()) {
        changed.reset();
    }
    redraw(QStringLiteral("updateDocumentAreas"), picDestination, *window, refreshControls, changed,
           [&](clsDocument &document, bool show_grid, bool highlight) {
               document.updateCanvasAreas(picDestination, updateTiles, show_grid, highlight);
           });
}

void renderAllOpenDocuments()
{
    // AsTheyAre only composes the existing layer pictures. Controls are not refreshed per window,
    // only once below for the active one.
    for (frmVLDoc *window : modDocumentManagement::documentWindows())
        renderFormsDocument(window->picDoc()->box(), window, RenderFlag::AsTheyAre, false);
    if (vlm::DocumentHost *host = vlm::services::documentHost.current())
        host->refreshControls(modDocumentManagement::activeDocumentWindow());
}

void zoomDocument(frmVLDoc *window, Qt::MouseButton button, int shiftState)
{
    if (!window)
        return;
    vlm::reportingFailures(QStringLiteral("zoomDocument"), [&] {
        vlm::DocumentHost *host = vlm::services::documentHost.current();
        QComboBox *list = host ? host->zoomList() : nullptr;
        if (!list)
            return;
        const vlm::ZoomListState state{list->count(), list->currentIndex()};
        const vlm::ZoomClick click = vlm::zoomIndexForClick(state, button, shiftState);
        // The list's index is changed only when the click moves it.
        if (click.index != state.index)
            list->setCurrentIndex(click.index);
        // An empty pointer name keeps the current canvas pointer.
        if (!click.pointer.isEmpty())
            clsCursorControl::setCustomPointer(*window->picDoc(), vlm::namedCursor(click.pointer));
    });
}

void shapeRestrain(int shiftState, QPoint anchor, QPoint pointer, QRect &box)
{
    const int ax = anchor.x(), ay = anchor.y(), px = pointer.x(), py = pointer.y();
    switch (shiftState) {
    // Anchor (10,10) and pointer (4,16) give (4,10,6,6).
    case 0: box = QRect(std::min(ax, px), std::min(ay, py), std::abs(px - ax), std::abs(py - ay)); break;
    case vlm::ShiftMask: {
        // Anchor (10,10) and pointer (30,15): the side is min(20,5) = 5, and the pointer lies
        // right and below, so the box is (10,10,5,5). Pointer (0,0) gives side 10 and box
        // (0,0,10,10).
        const int side = std::min(std::abs(px - ax), std::abs(py - ay));
        box = QRect(px > ax ? ax : ax - side, py > ay ? ay : ay - side, side, side);
        break;
    }
    case vlm::CtrlMask: {
        const int dx = std::abs(ax - px), dy = std::abs(ay - py);
        // Anchor (10,10) and pointer (13,6): dx 3 and dy 4 give (7,6,6,8).
        box = QRect(ax - dx, ay - dy, 2 * dx, 2 * dy);
        break;
    }
    case vlm::ShiftMask | vlm::CtrlMask: {
        // Anchor (10,10) and pointer (13,17): the side is min(6,14) = 6, and left and top are 10 -
        // 3 = 7, giving (7,7,6,6).
        const int side = std::min(2 * std::abs(px - ax), 2 * std::abs(py - ay));
        const int left = int(vlm::roundHalfEven(ax - side / 2.0));
        const int top = int(vlm::roundHalfEven(ay - side / 2.0));
        box = QRect(left, top, side, side);
        break;
    }
    // Any state with other bits set, such as Alt, leaves the box unchanged.
    default: break;
    }
}

QPoint lineFreeEnd(int shiftState, QPoint fixedEnd, QPoint pointer)
{
    if (shiftState != vlm::ShiftMask)
        return pointer;
    const int x1 = fixedEnd.x(), y1 = fixedEnd.y(), px = pointer.x(), py = pointer.y();
    // A pointer straight above or below the fixed end snaps to vertical before the division, which
    // would otherwise divide by zero.
    if (px == x1)
        return {x1, py};
    // Rounded half to even: from (0,0), pointer (10,4) gives 0.4 → 0, horizontal. A slope of 0.5
    // also rounds to 0, while 1.5 and 2.5 both round to 2, which is vertical.
    const double slope = vlm::roundHalfEven(double(py - y1) / double(px - x1));
    // The diagonal keeps the shorter of the two offsets. From (0,0), pointer (10,12) has slope 1.2
    // → 1 and gives (10,10); pointer (10,8) gives (8,8).
    const bool alongX = std::abs(py - y1) > std::abs(px - x1);
    if (slope == 0)
        return {px, y1};
    if (slope == 1)
        return alongX ? QPoint(px, y1 + (px - x1)) : QPoint(x1 + (py - y1), py);
    // From (0,0), pointer (10,-9) has slope -0.9 → -1 and gives (9,-9).
    if (slope == -1)
        return alongX ? QPoint(px, y1 - (px - x1)) : QPoint(x1 - (py - y1), py);
    // Any rounded slope of magnitude 2 or more keeps the pointer's y straight above or below the
    // fixed end.
    return {x1, py};
}

void loadTextOnDocument(frmVLDoc *window, const QByteArray &richText)
{
    vlm::reportingFailures(QStringLiteral("loadTextOnDocument"), [&] {
        if (!window || !window->getDocLayers().getCurrentLayer())
            return;
        clsText text;
        text.setTextRTF(richText);
        text.setLeft(0);
        text.setTop(0);
        // The text's picture is built before the object is added, so it can be drawn at once.
        text.recreatePicture(window->getPageSettings(), false, 0, nullptr);
        vlm::ToolCreators(*window).addObjectToDocument(ObjectType::Text, text);
    });
}

void loadImageFromResourceOnDocument(frmVLDoc *window, const QString &pictureName)
{
    vlm::reportingFailures(QStringLiteral("loadImageFromResourceOnDocument"), [&] {
        if (!window || !window->getDocLayers().getCurrentLayer() || pictureName.isEmpty())
            return;
        const QImage picture = modPictureBox::getBuiltInPicture(pictureName);
        // A name with no built-in picture adds nothing.
        if (picture.isNull())
            return;
        const int32_t inch = window->getDocumentDPI();
        clsImage image;
        image.setOriginalImage(picture);
        image.setLeft(0);
        image.setTop(0);
        // The document's dots per inch as width and height make the image one inch square in dots.
        image.setWidth(inch);
        image.setHeight(inch);
        image.recreatePicture(window->getPageSettings(), false, 0, nullptr);
        vlm::ToolCreators(*window).addObjectToDocument(ObjectType::Image, image);
    });
}

} // namespace modDocumentOperations
