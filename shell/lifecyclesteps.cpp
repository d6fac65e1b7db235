// Every ordered step of the program's start-up and shut-down, in one place.

#include "shell/lifecyclesteps.h"

#include "barcode/frmBarcode.h"
#include "barcode/modBarcode.h"
#include "barcode/programobjects.h"
#include "common/clsPreferences.h"
#include "common/modColor.h"
#include "datamerge/databasefiledialog.h"
#include "datamerge/services.h"
#include "editor/clsEditHistory.h"
#include "editor/modDocumentManagement.h"
#include "editor/modDrag.h"
#include "editor/modToolboxImageControl.h"
#include "editor/painttools.h"
#include "editor/propertydialogs.h"
#include "editor/toolpalette.h"
#include "shell/frmMain.h"
#include "shell/modMain.h"
#include "shell/services.h"

namespace vlm {

// Runs the steps in order. The observer is looked up anew before each step, so a step that
// installs or removes one changes what the following steps report. An empty list answers true.
bool runSteps(const LifecycleSteps &steps)
{
    for (const LifecycleStep &step : steps) {
        // The name is reported before the step runs, so the name of a step that fails or throws
        // has already been seen.
        if (const LifecycleObserver &observer = services::lifecycleObserver.current())
            observer(step.name);
        // The remaining steps are skipped; nothing done by the earlier steps is undone.
        if (!step.run())
            return false;
    }
    return true;
}

} // namespace vlm

// The program's entry.
vlm::LifecycleSteps modMain::entrySteps(frmMain &window, Start &start)
{
    // Every step of the entry answers true, so only an exception stops this list. The lambdas hold
    // references to window and start, so the list must run while both still exist.
    return {
        {QStringLiteral("setMainWindow"),
         [&window] {
             // Comes first, so the later steps that reach the main window find it set.
             setMainWindow(&window);
             return true;
         }},
        {QStringLiteral("showSplashScreen"),
         [&start] {
             showSplashScreen(start);
             return true;
         }},
        {QStringLiteral("initializeCustomColors"),
         [] {
             modColor::initializeCustomColors();
             return true;
         }},
        {QStringLiteral("initializeBarcodeTables"),
         [] {
             modBarcode::initializeBarcodeTables();
             return true;
         }},
        {QStringLiteral("registerDrawingObjects"),
         [] {
             // The program's drawing objects and the barcode dialog are registered together, as a
             // single step.
             vlm::registerProgramObjects();
             vlm::registerBarcodeDialog();
             return true;
         }},
        {QStringLiteral("registerPropertyDialogs"),
         [] {
             vlm::registerPropertyDialogs();
             return true;
         }},
        {QStringLiteral("registerEditHistory"),
         [] {
             vlm::registerEditHistory();
             return true;
         }},
        {QStringLiteral("registerSelectionTool"),
         [] {
             vlm::registerSelectionTool();
             return true;
         }},
        {QStringLiteral("registerPaintTools"),
         [] {
             vlm::registerPaintTools();
             return true;
         }},
    };
}

// The main window's load.
vlm::LifecycleSteps frmMain::loadSteps()
{
    // Each load step's own answer decides whether the load goes on. The order is the load order:
    // readPreferences runs before the UI is reset from getApplicationPreferences(), and the
    // controls are disabled before the command-line document opens.
    return {
        {QStringLiteral("loadLabelDatabase"), [this] { return loadLabelDatabase(); }},
        {QStringLiteral("getCommandLineDocument"), [this] { return getCommandLineDocument(); }},
        {QStringLiteral("setHelpFile"), [this] { return setHelpFile(); }},
        {QStringLiteral("initializeTransparentColors"), [this] { return initializeTransparentColors(); }},
        {QStringLiteral("listScreenFonts"), [this] { return listScreenFonts(); }},
        {QStringLiteral("loadScratchPictures"), [this] { return loadScratchPictures(); }},
        // The file dialog of the database dialogs' Browse buttons and of a
        // working database saved under a name: the system's file dialogs,
        // whose save dialog leaves the question before replacing a file to
        // askDatabaseSaveName (Qt's dialogs have no read-only box to check).
        {QStringLiteral("setCommonDialogFlags"),
         [] {
             // Installs the service with the address of the object that fileDialogDatabaseNames()
             // returns.
             vlm::services::databaseFileDialog.install(&vlm::fileDialogDatabaseNames());
             return true;
         }},
        {QStringLiteral("prepareFolders"), [this] { return prepareFolders(); }},
        {QStringLiteral("createClipboard"), [this] { return createClipboard(); }},
        {QStringLiteral("setUpLogo"), [this] { return setUpLogo(); }},
        {QStringLiteral("selectFirstZoom"), [this] { return selectFirstZoom(); }},
        {QStringLiteral("setMenuBitmaps"), [this] { return setMenuBitmaps(); }},
        {QStringLiteral("readPreferences"), [this] { return readPreferences(); }},
        {QStringLiteral("resetUIAccordingToPreferences"),
         [this] {
             // Applies the preferences read by the previous step.
             resetUIAccordingToPreferences(getApplicationPreferences());
             return true;
         }},
        {QStringLiteral("controlsDisable"),
         [this] {
             // This step always answers true.
             controlsDisable();
             return true;
         }},
        {QStringLiteral("openCommandLineDocument"), [this] { return openCommandLineDocument(); }},
        {QStringLiteral("setFirstActivation"), [this] { return setFirstActivation(); }},
        {QStringLiteral("warnMissingCatalogue"), [this] { return warnMissingCatalogue(); }},
    };
}

// The main window's first activation.
vlm::LifecycleSteps frmMain::activationSteps()
{
    // Clears the first-activation state first, then picks the object selection tool on whichever
    // document window is active. The tip of the day comes last, and it always answers true.
    return {
        {QStringLiteral("clearFirstActivation"), [this] { return clearFirstActivation(); }},
        {QStringLiteral("selectObjectSelectionTool"),
         [] {
             // The active document window is passed as it is.
             modToolboxImageControl::selectTool(modDocumentManagement::activeDocumentWindow(),
                                                ToolNumber::ObjectSelection);
             return true;
         }},
        {QStringLiteral("showTipOfTheDay"), [this] { return showTipOfTheDay(); }},
    };
}

// The main window's unload, once every document window has closed.
vlm::LifecycleSteps frmMain::unloadSteps()
{
    // Runs in this order. A step answering false leaves the later ones undone, so the clipboard
    // and the windows stay in place when an earlier step refuses.
    return {
        {QStringLiteral("cleanTempFolder"), [this] { return cleanTempFolderOnExit(); }},
        {QStringLiteral("returnPaintBuffer"), [this] { return returnPaintBuffer(); }},
        {QStringLiteral("closeAllHelp"), [this] { return closeAllHelp(); }},
        {QStringLiteral("dropLabelsDB"), [this] { return dropLabelsDB(); }},
        {QStringLiteral("dropMainWindowReference"), [this] { return dropMainWindowReference(); }},
        {QStringLiteral("dropClipboard"), [this] { return dropClipboard(); }},
        {QStringLiteral("unloadAllWindows"), [this] { return unloadAllWindows(); }},
    };
}
