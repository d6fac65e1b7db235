// The Help menu's windows: the tip of the day (also at the first
// activation), the shortcut list, the about box and the tutorial.

#include "shell/frmMain.h"

#include "common/clsPreferences.h"
#include "editor/services.h"
#include "shell/VLAboutForm.h"
#include "shell/actionregistry.h"
#include "shell/frmShortcuts.h"
#include "shell/frmTooltip.h"
#include "shell/services.h"

#include <QAction>

void frmMain::showTips()
{
    frmTooltip dialog(this);
    dialog.exec();
}

bool frmMain::showTipOfTheDay()
{
    if (!getApplicationPreferences().isTipsWindowVisible())
        return true;
    if (const vlm::TipOfTheDay &tips = vlm::services::tipOfTheDay.current())
        tips(*this);
    else
        showTips();
    return true;
}

void frmMain::connectHelpCommands()
{
    const auto run = [this](const char *name, auto command) {
        connect(actions_->action(QLatin1String(name)), &QAction::triggered, this, command);
    };
    run("mnuShowTips", [this] { showTips(); });
    run("mnuShortcuts", [this] {
        frmShortcuts dialog(this);
        dialog.exec();
    });
    // No tutorial is shipped: the add-ons box says where it can be had.
    run("mnuTutorial", [] {
        if (const auto &addOns = vlm::services::addOnsBox.current())
            addOns();
    });
    run("HelpAbout", [this] {
        VLAboutForm dialog(this);
        dialog.exec();
    });
}
