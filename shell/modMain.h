#pragma once
// The program's entry and its program-wide values.
//
// The entry keeps a reference to the main window (not loaded yet), shows the
// splash screen without waiting for it and builds the program-wide tables;
// from then on the program runs on window events. The splash's closing runs
// the installation check and shows the main window, whose load builds the
// application-wide objects.

#include "shell/lifecyclesteps.h"
#include "shell/splashticks.h"

#include <QStringList>

#include <functional>
#include <memory>

class frmMain;
class frmSplashScreen;

namespace modMain {

// What the entry starts the program with.
struct Start {
    std::unique_ptr<vlm::TickSource> ticks; // the splash's timer
    std::function<bool()> checkInstallation;
    std::function<void()> endProgram; // ends the event loop
    QStringList arguments;            // after the program's name
};

// The running program's: timer ticks, the installation check of the files
// beside the program, quitting the application, its command-line arguments.
Start programStart();

// The entry procedure. Errors show a box with the error's number, ":  " and
// its description (critical icon); the program goes on with what was done.
// The main window is the caller's until shutDown: held on the caller's
// stack (run's), not in a static, so that a program that Qt ends from inside the
// event loop (with exit, when the display goes away) leaves the window
// alone. The static destructors that exit runs then remove the program's
// temp folder (common/modFileOperations), and the user's files are only
// ever replaced whole.
[[nodiscard]] std::unique_ptr<frmMain> Main(Start start);

// The entry's steps, in order (bound to the main window and the start).
vlm::LifecycleSteps entrySteps(frmMain &window, Start &start);

// Shows the splash screen without waiting for it; its closing runs the
// start's installation check, then shows the main window or ends.
void showSplashScreen(Start &start);

// Loads and shows the main window; when its load fails, the program ends.
void showMainWindow(const std::function<void()> &endProgram);

// Frees the main window and the splash, after the event loop has ended.
void shutDown(std::unique_ptr<frmMain> window);

// The program from its entry to its end: Main, SIGINT and SIGTERM ending
// it as File, Exit does (frmMain::endOnStopSignal), the event loop and
// shutDown. The event loop's status.
int run(Start start);

// The reference to the main window: set first thing by the entry, cleared
// when the main window unloads.
frmMain *mainWindow();
void setMainWindow(frmMain *window);

// The splash screen while it is there.
frmSplashScreen *splashScreen();

} // namespace modMain
