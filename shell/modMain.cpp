/*
 * Runs the program from entry to exit and keeps the program-wide references to the main window and
 * the splash. run calls Main, which builds the main window and runs the entry steps. It then ties
 * stop signals to the window, enters the event loop and ends with shutDown. showSplashScreen
 * builds the splash with the start's actions, and the splash's closing calls showMainWindow.
 */
#include "shell/modMain.h"

#include "common/failures.h"
#include "platform/error.h"
#include "platform/messages.h"
#include "platform/stopsignals.h"
#include "shell/frmMain.h"
#include "shell/frmSplashScreen.h"
#include "shell/modValidation.h"

#include <QApplication>
#include <QPointer>

namespace modMain {

namespace {

// Set through setMainWindow, cleared in shutDown, and read through mainWindow.
frmMain *reference = nullptr;

// A QPointer, so it reads null once the splash has deleted itself on close.
QPointer<frmSplashScreen> &splash()
{
    static QPointer<frmSplashScreen> screen;
    return screen;
}

void showEntryError(int number, const QString &description)
{
    vlm::MessageRequest request;
    request.icon = vlm::MessageIcon::Error;
    request.text = QString::number(number) + QStringLiteral(":  ") + description;
    vlm::showMessageBox(request);
}

} // namespace

Start programStart()
{
    Start start;
    start.ticks = std::make_unique<vlm::TimerTicks>();
    start.checkInstallation = [] { return modValidation::checkInstallation(); };
    start.endProgram = [] { QCoreApplication::quit(); };
    start.arguments = QCoreApplication::arguments().mid(1);
    return start;
}

std::unique_ptr<frmMain> Main(Start start)
{
    auto window = std::make_unique<frmMain>(start.arguments);
    const auto onFailure = [](const vlm::Error &error) {
        showEntryError(error.number(), error.description());
    };
    // A failing step shows its number and description in a box, and Main still returns the window.
    vlm::handlingFailures(
        vlm::AnyFailure, [&] { vlm::runSteps(entrySteps(*window, start)); }, onFailure);
    return window;
}

void showSplashScreen(Start &start)
{
    frmSplashScreen::Actions actions;
    actions.checkInstallation = start.checkInstallation;
    actions.endProgram = start.endProgram;
    actions.showMainWindow = [endProgram = start.endProgram] { showMainWindow(endProgram); };
    // The timer is moved into the splash, so the start holds no ticks after this call.
    auto *screen = new frmSplashScreen(std::move(start.ticks), std::move(actions));
    screen->setAttribute(Qt::WA_DeleteOnClose);
    splash() = screen;
    screen->show();
}

void showMainWindow(const std::function<void()> &endProgram)
{
    frmMain *window = mainWindow();
    if (!window)
        return;
    if (window->load())
        window->showMaximized();
    else
        endProgram();
}

void shutDown(std::unique_ptr<frmMain> window)
{
    // data() is null when the splash has already closed itself, and deleting null does nothing.
    delete splash().data();
    window.reset();
    reference = nullptr;
}

int run(Start start)
{
    std::unique_ptr<frmMain> window = Main(std::move(start));
    if (window)
        vlm::onStopSignal(window.get(), [&window] { window->endOnStopSignal(); });
    const int code = QApplication::exec();
    shutDown(std::move(window));
    return code;
}

frmMain *mainWindow()
{
    return reference;
}

void setMainWindow(frmMain *window)
{
    reference = window;
}

frmSplashScreen *splashScreen()
{
    return splash().data();
}

} // namespace modMain
