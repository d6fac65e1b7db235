/*
 * Drives the splash screen with hand-fed ticks in place of a real timer, and records in order the
 * three actions it is given (installation check, main window, program end) and how the splash
 * looked when each ran. After exactly TicksShown ticks it still shows. The next tick, or any click
 * or key before then, hides it and runs the check. The main window follows only if the check says
 * to go on. Further cases cover ticks and clicks that arrive during the check, a message box
 * raised by the check, and the picture filling the centred window.
 */
#include "shell/frmSplashScreen.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "tests/shell/manualticks.h"
#include "tests/support/scriptedmessages.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A splash whose closing records what it led to.
struct SplashRun {
    explicit SplashRun(bool goOn = true)
    {
        // The splash gets ownership of the ticks, and the raw pointer kept here is how each test
        // advances them by hand.
        auto ticks = std::make_unique<vlm::test::ManualTicks>();
        timer = ticks.get();
        frmSplashScreen::Actions actions;
        // Each action records its name and the splash's state at that moment. The lambdas read
        // splash, which is set before show(), and no action can run until a tick or a click
        // arrives.
        actions.checkInstallation = [this, goOn] {
            events.push_back("check");
            visibleDuringCheck = splash->isVisible();
            return goOn;
        };
        actions.showMainWindow = [this] {
            events.push_back("main window");
            visibleDuringLoad = splash->isVisible();
            onTopDuringLoad = splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        };
        actions.endProgram = [this] { events.push_back("end"); };
        splash = std::make_unique<frmSplashScreen>(std::move(ticks), std::move(actions));
        splash->show();
    }

    vlm::test::ManualTicks *timer = nullptr;
    std::unique_ptr<frmSplashScreen> splash;
    std::vector<std::string> events;
    bool visibleDuringCheck = false;
    bool visibleDuringLoad = false;
    bool onTopDuringLoad = false;
};

// The order expected whenever the check returns true.
const std::vector<std::string> wentOn = {"check", "main window"};

TEST(Splash, StaysForFiftyTicksAndClosesAtTheNext)
{
    SplashRun run;
    ASSERT_TRUE(run.timer->running());
    // Exactly TicksShown ticks leave the splash up with no action run, so the limit itself is not
    // yet a close.
    run.timer->tick(frmSplashScreen::TicksShown);
    EXPECT_EQ(run.splash->tickCount(), frmSplashScreen::TicksShown);
    EXPECT_TRUE(run.splash->isVisible());
    EXPECT_TRUE(run.events.empty());

    run.timer->tick();
    EXPECT_EQ(run.events, wentOn);
    EXPECT_TRUE(run.visibleDuringCheck);
    EXPECT_TRUE(run.visibleDuringLoad);
    EXPECT_TRUE(run.onTopDuringLoad);
    EXPECT_FALSE(run.splash->isVisible());
    EXPECT_FALSE(run.timer->running());
}

TEST(Splash, AClickOrAKeyClosesItAtOnce)
{
    struct Case {
        const char *what;
        std::function<void(QWidget *)> act;
    } cases[] = {
        {"click", [](QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(10, 10)); }},
        {"right click", [](QWidget *w) { QTest::mouseClick(w, Qt::RightButton, {}, QPoint(200, 100)); }},
        {"letter", [](QWidget *w) { QTest::keyClick(w, Qt::Key_A); }},
        {"escape", [](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); }},
    };
    // A fresh SplashRun for each case. tickCount staying at 3 shows that the input closed the
    // splash without counting a tick of its own.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SplashRun run;
        run.timer->tick(3);
        c.act(run.splash.get());
        EXPECT_EQ(run.events, wentOn);
        EXPECT_EQ(run.splash->tickCount(), 3);
        EXPECT_FALSE(run.splash->isVisible());
    }
}

TEST(Splash, StoppingAtTheCheckShowsNoMainWindow)
{
    // With goOn false, the check is followed by the end action and the main window is never asked
    // for.
    SplashRun run(false);
    run.timer->tick(frmSplashScreen::TicksShown + 1);
    EXPECT_EQ(run.events, (std::vector<std::string>{"check", "end"}));
    EXPECT_FALSE(run.splash->isVisible());
}

TEST(Splash, TicksAndClicksDuringTheCheckDoNotCloseItAgain)
{
    // Builds the splash by hand so the check can reach the timer and the splash while it runs.
    auto ticks = std::make_unique<vlm::test::ManualTicks>();
    vlm::test::ManualTicks *timer = ticks.get();
    frmSplashScreen *splash = nullptr;
    int checks = 0, shown = 0;
    frmSplashScreen::Actions actions;
    // Re-entry during the check, as a modal box would allow: the late tick and the second click
    // must not start another close. The counts below prove a single check and a single main
    // window, and the tick count proves the late tick added nothing.
    actions.checkInstallation = [&] {
        ++checks;
        EXPECT_TRUE(splash->isClosing());
        // A box is open: a late tick and another click arrive meanwhile.
        timer->deliverLate();
        QTest::mouseClick(splash, Qt::LeftButton);
        return true;
    };
    actions.showMainWindow = [&] { ++shown; };
    actions.endProgram = [] { ADD_FAILURE() << "the program went on"; };
    frmSplashScreen screen(std::move(ticks), std::move(actions));
    splash = &screen;
    screen.show();
    timer->tick(frmSplashScreen::TicksShown + 1);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(screen.tickCount(), frmSplashScreen::TicksShown + 1);
}

TEST(Splash, ABoxOfTheCheckPutsItAsideForTheRestOfTheStart)
{
    auto ticks = std::make_unique<vlm::test::ManualTicks>();
    vlm::test::ManualTicks *timer = ticks.get();
    frmSplashScreen *splash = nullptr;
    // Both flags start true, so the test fails if the action meant to clear them never runs.
    bool shownAtTheBox = true, shownDuringLoad = true;
    frmSplashScreen::Actions actions;
    actions.checkInstallation = [&] {
        // The scripted answer is queued before the box is raised, so showMessageBox returns at
        // once with Yes.
        vlm::test::messages().answer(vlm::MessageAnswer::Yes);
        vlm::showMessageBox({QStringLiteral("A file is missing. Go on?"), vlm::MessageIcon::Question,
                             vlm::MessageButtons::YesNo});
        shownAtTheBox = splash->isVisible();
        return true;
    };
    actions.showMainWindow = [&] {
        // A tick that arrives while the main window loads.
        timer->deliverLate();
        // Counts the splash as still in the way if it is visible or still keeps its stays-on-top
        // flag.
        shownDuringLoad = splash->isVisible() || splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    };
    actions.endProgram = [] { ADD_FAILURE() << "the program ended"; };
    {
        frmSplashScreen screen(std::move(ticks), std::move(actions));
        splash = &screen;
        screen.show();
        timer->tick(frmSplashScreen::TicksShown + 1);
        EXPECT_EQ(vlm::test::messages().shown().size(), 1u);
        EXPECT_FALSE(shownAtTheBox);
        EXPECT_FALSE(shownDuringLoad);
        EXPECT_TRUE(screen.hasSteppedAside());
    }
    // Gone, the splash leaves later boxes alone.
    EXPECT_FALSE(vlm::services::beforeMessageBox.current());
}

TEST(Splash, ShowsItsPictureOverTheWholeWindowCentredOnTheScreen)
{
    SplashRun run;
    ASSERT_FALSE(run.splash->picture().isNull());
    EXPECT_EQ(run.splash->size(), run.splash->picture().size());
    const QImage shown = run.splash->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, run.splash->picture().convertToFormat(QImage::Format_RGB32));
    // The centres are compared within one pixel, since integer geometry can put an odd-sized
    // window half a pixel off the screen's centre.
    const QRect screen = run.splash->screen()->availableGeometry();
    EXPECT_LE(std::abs(run.splash->geometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(run.splash->geometry().center().y() - screen.center().y()), 1);
}

} // namespace
