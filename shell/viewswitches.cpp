// The View switches of the main window (the hint pane, the tool palette,
// the grid, the highlight of the active layer, the rulers, the ruler and
// grid dialogs), the document settings and the preferences.

#include "shell/frmMain.h"

#include "common/clsMousePointer.h"
#include "common/clsPreferences.h"
#include "common/failures.h"
#include "document/clsPageSettings.h"
#include "editor/documentcanvas.h"
#include "editor/frmGridProperties.h"
#include "editor/frmRulers.h"
#include "editor/frmVLDocSettings.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "editor/modDocumentOperations.h"
#include "editor/modRulers.h"
#include "editor/pictureboxwidget.h"
#include "shell/actionregistry.h"
#include "shell/frmPreferences.h"
#include "shell/modHint.h"
#include "shell/modMain.h"

#include <QAction>

void frmMain::switchHintWindow()
{
    picHint_->setVisible(picHint_->isHidden());
    actions_->action(QStringLiteral("mnuShowHintWindow"))->setChecked(!picHint_->isHidden());
}

void frmMain::closeHintWindow()
{
    picHint_->hide();
    actions_->action(QStringLiteral("mnuShowHintWindow"))->setChecked(false);
}

void frmMain::switchToolbox()
{
    // The entry's check was inverted by the click: the palette follows it.
    const bool shown = actions_->action(QStringLiteral("ViewToolBox"))->isChecked();
    if (QWidget *palette = findChild<QWidget *>(QStringLiteral("picObjectAdd")))
        palette->setVisible(shown);
}

void frmMain::switchGrid()
{
    // The click has inverted the check: the preference takes it, and the
    // entry and the button then follow the preference.
    QAction *grid = actions_->action(QStringLiteral("mnuShowGrid"));
    clsPreferences &preferences = getApplicationPreferences();
    preferences.setGridVisibililty(grid->isChecked());
    grid->setChecked(preferences.isGridVisible());
    modDocumentOperations::renderAllOpenDocuments();
}

void frmMain::switchHighlightActiveLayer()
{
    QAction *highlight = actions_->action(QStringLiteral("mnuHighlightActiveLayer"));
    clsPreferences &preferences = getApplicationPreferences();
    preferences.setHighlightActiveLayer(highlight->isChecked());
    highlight->setChecked(preferences.getHighlightActiveLayer());
    modDocumentOperations::renderAllOpenDocuments();
    modHint::showNamedHint(QStringLiteral("HighlightLayer"));
}

void frmMain::switchRulers()
{
    frmVLDoc *window = modDocumentManagement::activeDocumentWindow();
    if (!window)
        return;
    clsPageSettings &settings = window->getPageSettings();
    const bool shown = !settings.getRulerVisibility();
    settings.setRulerVisibility(shown);
    for (QWidget *piece :
         {static_cast<QWidget *>(window->frame().picH), static_cast<QWidget *>(window->frame().picV),
          static_cast<QWidget *>(window->frame().picRuler),
          static_cast<QWidget *>(window->frame().picRulerV)})
        piece->setVisible(shown);
    if (shown) {
        const vlm::PictureBox &canvas = window->picDoc()->box();
        window->setRulerLength(canvas.width(), canvas.height());
        modRulers::DisplayRulers(window);
    } else {
        window->Form_Resize();
    }
    showCommandStates(window);
}

void frmMain::showRulerProperties()
{
    // showRulerProperties stands for "RulerPropertiesWindow_Click" in failure reports.
    vlm::reportingFailures(QStringLiteral("RulerPropertiesWindow_Click"), [this] {
        endKeyboardMove();
        if (modDocumentManagement::openDocumentCount() != 0) {
            frmRulers dialog(this);
            dialog.exec();
        }
        modHint::showNamedHint(QStringLiteral("RulerProperty"));
    });
}

void frmMain::showGridProperties()
{
    // showGridProperties stands for "GridPropertiesWindow_Click" in failure reports.
    vlm::reportingFailures(QStringLiteral("GridPropertiesWindow_Click"), [this] {
        endKeyboardMove();
        if (modDocumentManagement::openDocumentCount() != 0) {
            frmGridProperties dialog(this);
            clsPreferences &preferences = getApplicationPreferences();
            dialog.setObject(&preferences);
            dialog.exec();
            if (dialog.getExitStatus()) {
                preferences.assignObject(dialog.getObject());
                modDocumentOperations::renderAllOpenDocuments();
                actions_->action(QStringLiteral("mnuShowGrid"))->setChecked(preferences.isGridVisible());
            }
        }
        modHint::showNamedHint(QStringLiteral("GridProperty"));
    });
}

void frmMain::showPreferences()
{
    clsMousePointer pointer;
    pointer.showWaitingState();
    frmPreferences dialog(this);
    // A third of the window's inner width in and a third of its height down.
    const QRect inner = geometry();
    dialog.move(inner.topLeft() + QPoint(inner.width() / 3, inner.height() / 3));
    pointer.restorePreviousState();
    dialog.exec();
}

void frmMain::showDocumentSettings()
{
    frmVLDoc *window = modDocumentManagement::activeDocumentWindow();
    if (!window)
        return;
    modHint::showNamedHint(QStringLiteral("DocumentSettings"));
    frmVLDocSettings dialog(this);
    dialog.setDestForm(window);
    if (dialog.loadFromDocument())
        dialog.exec();
}
