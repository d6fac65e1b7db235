#include "editor/modDocumentOperations.h"

#include "common/clsMousePointer.h"
#include "common/clsPreferences.h"
#include "common/failures.h"
#include "document/clsDocument.h"
#include "editor/clsCursorControl.h"
#include "editor/documentcanvas.h"
#include "editor/documenthost.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "editor/namedcursors.h"
#include "editor/services.h"
#include "editor/updatelock.h"
#include "editor/zoomsteps.h"

#include <QComboBox>

namespace modDocumentOperations {
namespace {

// The redraw's frame: the wait cursor, the window-update lock, the two
// drawing preferences; then the command states when asked and the canvas
// shown anew when it was drawn.
template <typename Render>
void redraw(const QString &procedure, vlm::PictureBox &picDestination, frmVLDoc &window, bool refreshControls,
            Render &&render)
{
    clsMousePointer pointer;
    pointer.showWaitingState();
    vlm::reportingFailures(procedure, [&] {
        vlm::UpdateLock lock(&window);
        const clsPreferences &preferences = getApplicationPreferences();
        render(*window.getDocumentData(), preferences.isGridVisible(), preferences.getHighlightActiveLayer());
        lock.release();
        if (refreshControls)
            if (vlm::DocumentHost *host = vlm::services::documentHost.current())
                host->refreshControls(&window);
    });
    pointer.restorePreviousState();
    if (&picDestination == &window.picDoc()->box())
        window.picDoc()->refresh();
}

} // namespace

void renderFormsDocument(vlm::PictureBox &picDestination, frmVLDoc *window, int32_t renderFlag,
                         bool refreshControls)
{
    if (!window)
        return;
    redraw(QStringLiteral("renderFormsDocument"), picDestination, *window, refreshControls,
           [&](clsDocument &document, bool show_grids, bool highlight) {
               document.generateCanvasPicture(picDestination, show_grids, highlight, renderFlag);
           });
}

void updateDocumentAreas(frmVLDoc *window, vlm::PictureBox &picDestination, const clsUpdateArea &updateTiles,
                         bool refreshControls)
{
    if (!window)
        return;
    redraw(QStringLiteral("updateDocumentAreas"), picDestination, *window, refreshControls,
           [&](clsDocument &document, bool show_grid, bool highlight) {
               document.updateCanvasAreas(picDestination, updateTiles, show_grid, highlight);
           });
}

void renderAllOpenDocuments()
{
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
        if (click.index != state.index)
            list->setCurrentIndex(click.index);
        if (!click.pointer.isEmpty())
            clsCursorControl::setCustomPointer(*window->picDoc(), vlm::namedCursor(click.pointer));
    });
}

} // namespace modDocumentOperations
