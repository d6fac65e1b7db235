// The Edit menu's commands on the selection of the active document window
// (and their toolbar buttons, which are the same actions): the clipboard,
// delete, select all and none, properties, the z-order and the twelve
// Align entries with their codes.

#include "shell/frmMain.h"

#include "editor/frmVLDoc.h"
#include "editor/modEditOperations.h"
#include "editor/modSelection.h"
#include "editor/objectcreators.h"
#include "shell/actionregistry.h"

#include <QAction>

#include <functional>

namespace {

// The Align entries and the codes they pass: horizontal, vertical,
// reference (0 the page, 1 the active object).
struct AlignEntry {
    const char *name;
    int32_t horizontal, vertical, reference;
};

constexpr AlignEntry AlignEntries[] = {
    {"ObjectsAlignObjLeft", 1, 0, 1}, {"ObjectsAlignObjCentre", 2, 0, 1}, {"ObjectsAlignObjRight", 3, 0, 1},
    {"ObjectsAlignObjTop", 0, 1, 1},  {"ObjectsAlignObjMiddle", 0, 2, 1}, {"ObjectsAlignObjBottom", 0, 3, 1},
    {"ObjectsAlignDocLeft", 1, 0, 0}, {"ObjectsAlignDocCentre", 2, 0, 0}, {"ObjectsAlignDocRight", 3, 0, 0},
    {"ObjectsAlignDocTop", 0, 1, 0},  {"ObjectsAlignDocMiddle", 0, 2, 0}, {"ObjectsAlignDocBottom", 0, 3, 0},
};

} // namespace

void frmMain::connectEditCommands()
{
    auto run = [this](const char *name, std::function<void(frmVLDoc *)> command) {
        connect(actions_->action(QLatin1String(name)), &QAction::triggered, this, [this, command] {
            if (auto *window = qobject_cast<frmVLDoc *>(activeDocumentWindow()))
                command(window);
        });
    };
    run("EditCut", [](frmVLDoc *window) { modEditOperations::copyToClipboard(window, true); });
    run("EditCopy", [](frmVLDoc *window) { modEditOperations::copyToClipboard(window, false); });
    run("EditPaste", modEditOperations::pasteFromClipboard);
    run("EditDelete", modObjectManagement::deleteSelectedArea);
    run("EditProperties", [](frmVLDoc *window) { vlm::ToolCreators(*window).editObjectProperties(); });
    run("EditSelectAll", modSelection::selectAll);
    run("EditUnSelectAll", modSelection::unSelectAll);
    run("EditBF", modObjectArrangement::objectBringToFront);
    run("EditSB", modObjectArrangement::objectSendToBack);
    run("EditMoveOneUp", modObjectArrangement::raiseObject);
    run("EditMoveOneDown", modObjectArrangement::lowerObject);
    for (const AlignEntry &entry : AlignEntries)
        run(entry.name, [entry](frmVLDoc *window) {
            modAlign::alignSelectedObjects(window, entry.horizontal, entry.vertical, entry.reference);
        });
}
