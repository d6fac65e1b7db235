// The Layers menu's commands, Edit, Clear All and Edit's mode switch on the
// active document window, the layer preview's command and the keys that
// the tool windows pass on.

#include "shell/frmMain.h"

#include "common/failures.h"
#include "common/modNumericHandler.h"
#include "editor/canvasinput.h"
#include "editor/frmVLDoc.h"
#include "editor/modLayerArrangement.h"
#include "editor/modLayerManagement.h"
#include "editor/modLayerMode.h"
#include "editor/zoomsteps.h"
#include "shell/actionregistry.h"
#include "shell/frmLayerPicture.h"
#include "shell/frmLayers.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>

// Connects the Layers menu's commands, Edit's Clear All and Edit's mode switch so each runs on the
// document window that is active when the entry fires, and routes the preview and Layers window
// entries through frmMain's own methods.
void frmMain::connectLayerCommands()
{
    // The active window is looked up at trigger time, not at connect time. qobject_cast gives null
    // when the active window is no frmVLDoc, and that null reaches the command as it is.
    // Captureless lambdas convert to the plain function pointer taken here.
    auto onWindow = [this](const char *name, void (*command)(frmVLDoc *)) {
        connect(actions_->action(QLatin1String(name)), &QAction::triggered, this,
                [this, command] { command(qobject_cast<frmVLDoc *>(activeDocumentWindow())); });
    };
    onWindow("LayersAddLayer",
             [](frmVLDoc *w) { modLayerManagement::addNewLayer(w, LayerDrawMode::Object, true); });
    onWindow("LayersAddPaintLayer",
             [](frmVLDoc *w) { modLayerManagement::addNewLayer(w, LayerDrawMode::Paint, true); });
    onWindow("LayersDeleteLayer", [](frmVLDoc *w) {
        // The window is dereferenced below to read its current layer, so the command does nothing
        // without a document window.
        if (w)
            // The Delete Layer command stands for "LayersDeleteLayer_Click" in failure reports.
            vlm::reportingFailures(QStringLiteral("LayersDeleteLayer_Click"), [w] {
                // Deletes whichever layer is current in the window's layer list at the moment of
                // the click.
                modLayerManagement::deleteLayer(w, w->getDocLayers().getCurrentLayerIndex());
            });
    });
    onWindow("LayersRenameLayer", &modLayerManagement::renameLayer);
    onWindow("LayerBF", &modLayerArrangement::layerBringToFront);
    onWindow("LayerSB", &modLayerArrangement::layerSendToBack);
    onWindow("LayerMoveOneUp", &modLayerArrangement::raiseLayer);
    onWindow("LayerMoveOneDown", &modLayerArrangement::lowerLayer);
    // The step is -1 for Previous and +1 for Next, moving the current layer index by one.
    onWindow("LayerPrevious", [](frmVLDoc *w) { modLayerManagement::moveLayerIndexPosition(w, -1); });
    onWindow("LayerNext", [](frmVLDoc *w) { modLayerManagement::moveLayerIndexPosition(w, 1); });
    onWindow("EditClearAll", &modLayerManagement::clearLayer);
    onWindow("EditDrawMode", &modLayerMode::switchMode);
    // These two go through showLayerPreview and showLayers, which keep the entries' checked state
    // in step with their windows.
    connect(actions_->action(QStringLiteral("LayerPreview")), &QAction::triggered, this,
            [this] { showLayerPreview(); });
    connect(actions_->action(QStringLiteral("LayerWindow")), &QAction::triggered, this,
            [this] { showLayers(); });
}

// Works as a toggle: closes the preview when one is open, and opens one otherwise.
void frmMain::showLayerPreview()
{
    QAction *entry = actions_->action(QStringLiteral("LayerPreview"));
    // While a preview is open, a trigger only closes it. The entry's check is not touched here.
    if (frmLayerPicture::instance()) {
        frmLayerPicture::closePreview();
        return;
    }
    // The entry and its buttons are checked exactly while the preview is open.
    entry->setChecked(false);
    if (!qobject_cast<frmVLDoc *>(activeDocumentWindow()))
        return;
    frmLayerPicture *preview = frmLayerPicture::open(*this);
    // From here on the preview's openChanged signal drives the entry's check.
    connect(preview, &frmLayerPicture::openChanged, entry, &QAction::setChecked);
    entry->setChecked(true);
}

void frmMain::showLayers()
{
    // Any failure inside is reported under the name "showLayers".
    vlm::reportingFailures(QStringLiteral("showLayers"), [this] {
        QAction *entry = actions_->action(QStringLiteral("LayerWindow"));
        frmLayers::showLayers(*this);
        frmLayers *window = frmLayers::instance();
        // The entry is checked only when a Layers window exists after showLayers has run.
        entry->setChecked(window != nullptr);
        // UniqueConnection keeps repeated calls on the same window from stacking duplicate
        // connections.
        if (window)
            connect(window, &frmLayers::openChanged, entry, &QAction::setChecked, Qt::UniqueConnection);
    });
}

// Handles a key that a tool window passes on. The first enabled action, in names() order, whose
// shortcuts hold the key is triggered and the key goes no further. Otherwise the active document's
// canvas gets the key.
void frmMain::keyFromToolWindow(const QKeyEvent &key)
{
    // The combination carries the key with its modifiers. Ctrl+Z, for example, becomes a one-key
    // sequence that matches an action whose shortcut list holds Ctrl+Z.
    const QKeySequence pressed(key.keyCombination());
    for (const QString &name : actions_->names())
        if (QAction *action = actions_->action(name);
            action->isEnabled() && action->shortcuts().contains(pressed)) {
            action->trigger();
            return;
        }
    if (auto *window = qobject_cast<frmVLDoc *>(activeDocumentWindow())) {
        // The canvas gets a key-down and then a key-up for the same key and shift state, so one
        // forwarded event acts as a complete keystroke.
        window->canvasInput().picDoc_KeyDown(modNumericHandler::windowsKeyCode(key), vlm::shiftState(key));
        window->canvasInput().picDoc_KeyUp(modNumericHandler::windowsKeyCode(key), vlm::shiftState(key));
    }
}
