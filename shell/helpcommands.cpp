// The Help menu's windows: the tip of the day (also at the first
// activation), the shortcut list, the about box and the tutorial.

#include "shell/frmMain.h"

#include "common/clsPreferences.h"
#include "shell/actionregistry.h"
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
    connect(actions_->action(QStringLiteral("mnuShowTips")), &QAction::triggered, this,
            [this] { showTips(); });
}
