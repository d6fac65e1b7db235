/*
 * Drives modMain's entry with a hand-ticked splash timer. Main keeps the main window, shows the
 * splash, runs the startup registrations in a fixed order and returns before anything loads. Only
 * when the ticks pass the splash's display time does the installation check run. A true answer
 * loads the main window and shows it maximised with the command-line document. A false answer, or
 * a window that cannot load, calls the end callback instead. Steps are recorded by name in steps,
 * and onStep lets a test check the state at a chosen step.
 */
#include "shell/frmSplashScreen.h"
#include "shell/modMain.h"
#include "tests/shell/mainwindowfixture.h"
#include "tests/shell/manualticks.h"

#include "barcode/modBarcode.h"
#include "common/modColor.h"
#include "document/objects/objectfactory.h"
#include "document/objects/objecttype.h"
#include "document/objects/propertyeditors.h"
#include "document/clsDocument.h"
#include "document/services.h"
#include "editor/clsEditHistory.h"
#include "editor/frmNewPic.h"
#include "tests/support/registereddialogs.h"

#include <QCoreApplication>

#include <map>

namespace {

class Entry : public vlm::test::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        vlm::test::keepPropertyDialogServices(fakes); // the entry's registrations go with the test
        fakes.keep(vlm::services::documentHistoryMaker);
    }
    void TearDown() override
    {
        // The window goes to shutDown before the base teardown, so the entry's clean-up runs while
        // the fixture's fakes are still installed.
        modMain::shutDown(std::move(window));
        MainWindowFixture::TearDown();
    }

    // Runs the entry with a hand-driven splash timer and a check that answers
    // goOn.
    void runEntry(bool goOn)
    {
        // The raw pointer stays here for tick() while ownership moves into Start.
        auto ticks = std::make_unique<vlm::test::ManualTicks>();
        timer = ticks.get();
        modMain::Start start;
        start.ticks = std::move(ticks);
        // Counts the calls and answers goOn in place of the installation check.
        start.checkInstallation = [this, goOn] {
            ++checks;
            return goOn;
        };
        // Counts end requests instead of ending the process.
        start.endProgram = [this] { ++ended; };
        start.arguments = {"/docs/first.vlm"};
        window = modMain::Main(std::move(start));
    }

    std::unique_ptr<frmMain> window;
    vlm::test::ManualTicks *timer = nullptr;
    int checks = 0;
    int ended = 0;
};

const QStringList entryOrder = {
    "setMainWindow",           "showSplashScreen",       "initializeCustomColors",
    "initializeBarcodeTables", "registerDrawingObjects", "registerPropertyDialogs",
    "registerEditHistory",     "registerSelectionTool",  "registerPaintTools"};

TEST_F(Entry, KeepsTheMainWindowShowsTheSplashAndBuildsTheTablesThenReturns)
{
    std::map<QString, std::function<void()>> checksAt = {
        {"showSplashScreen",
         [] {
             // At this step the main window exists but is not loaded, and no splash is made yet,
             // so the hook runs before the step it names.
             ASSERT_NE(modMain::mainWindow(), nullptr);
             EXPECT_FALSE(modMain::mainWindow()->isLoaded());
             EXPECT_EQ(modMain::splashScreen(), nullptr);
         }},
        {"initializeBarcodeTables",
         [] {
             ASSERT_NE(modMain::splashScreen(), nullptr);
             EXPECT_TRUE(modMain::splashScreen()->isVisible());
         }},
    };
    onStep = [&](const QString &step) {
        if (const auto check = checksAt.find(step); check != checksAt.end()) {
            SCOPED_TRACE(step.toStdString());
            check->second();
        }
    };

    runEntry(true);

    EXPECT_EQ(steps, entryOrder);
    EXPECT_TRUE(modBarcode::areBarcodeTablesBuilt());
    // The colour chooser's custom colours are the grey ramp.
    EXPECT_EQ(modColor::customColors().front(), vlm::rgb(241, 241, 241));
    EXPECT_EQ(modColor::customColors().back(), vlm::rgb(31, 31, 31));
    for (int type : {0, 1, 2})
        EXPECT_TRUE(vlm::ObjectFactory::isRegistered(type)) << type;
    for (int32_t type = ObjectType::Line; type <= ObjectType::Text; ++type)
        EXPECT_TRUE(vlm::PropertyEditors::hasEditor(type)) << type;
    EXPECT_NE(dynamic_cast<vlm::NewPictureChooser *>(vlm::services::pictureChooser.current()), nullptr);
    // Every new document keeps an edit history.
    EXPECT_NE(vlm::editHistory(clsDocument()), nullptr);
    // Nothing more happens until the splash's timer has run.
    EXPECT_EQ(checks, 0);
    EXPECT_FALSE(modMain::mainWindow()->isLoaded());
    EXPECT_FALSE(modMain::mainWindow()->isVisible());
}

TEST_F(Entry, TheSplashsClosingLoadsAndShowsTheMainWindowWhenTheUserGoesOn)
{
    runEntry(true);
    frmMain *w = modMain::mainWindow();
    steps.clear();
    // One tick past the display time ends the splash and starts the check.
    timer->tick(frmSplashScreen::TicksShown + 1);

    EXPECT_EQ(checks, 1);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(w->isLoaded());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->windowState().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(w->commandLineDocumentPath(), "/docs/first.vlm");
    // Loading begins with the label database, then the command-line document.
    EXPECT_EQ(steps.mid(0, 2), (QStringList{"loadLabelDatabase", "getCommandLineDocument"}));
    // The splash is removed by deferred deletion, so its posted delete is run here before the
    // check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(modMain::splashScreen(), nullptr);
}

TEST_F(Entry, StoppingAtTheInstallationCheckEndsTheProgramWithoutAMainWindow)
{
    runEntry(false);
    frmMain *w = modMain::mainWindow();
    steps.clear();
    timer->tick(frmSplashScreen::TicksShown + 1);

    EXPECT_EQ(checks, 1);
    EXPECT_EQ(ended, 1);
    // A false check runs no loading step at all.
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_FALSE(w->isLoaded());
    EXPECT_FALSE(w->isVisible());
}

} // namespace

namespace {

TEST_F(Entry, AMainWindowThatCannotLoadEndsTheProgram)
{
    // Each lease stays in taken for the whole test, so the loop leaves every scratch box
    // allocated.
    std::vector<vlm::PictureBoxLease> taken; // no picture left for the paint buffer
    while (allocatedPictureBoxes() < frmScratchPicBoxes::PictureBoxCount)
        taken.push_back(scratchPicBoxes().allocatePicTmp(1, 1, 0));
    runEntry(true);
    frmMain *w = modMain::mainWindow();
    timer->tick(frmSplashScreen::TicksShown + 1);

    EXPECT_EQ(checks, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(w->isLoaded());
    EXPECT_FALSE(w->isVisible());
    // A window that fails to load is also dropped from modMain.
    EXPECT_EQ(modMain::mainWindow(), nullptr);
}

} // namespace

namespace {

// Boxes answered at once, each with whether the splash was still in sight
// when it opened.
class SplashWitness final : public vlm::MessageService {
public:
    // Every box is recorded and answered at once: a message with Ok and a choice with its cancel
    // button.
    vlm::MessageAnswer show(const vlm::MessageRequest &request) override
    {
        seen(request.text);
        return vlm::MessageAnswer::Ok;
    }
    int choose(const vlm::ChoiceRequest &request) override
    {
        seen(request.lines.join(' '));
        return request.cancelButton;
    }
    struct Box {
        QString text;
        bool splashShown;
    };
    std::vector<Box> boxes;

private:
    void seen(const QString &text)
    {
        const frmSplashScreen *splash = modMain::splashScreen();
        // The splash counts as in the way while it is visible or still flagged to stay on top.
        boxes.push_back(
            {text,
             splash && (splash->isVisible() || splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint))});
    }
};

TEST_F(Entry, TheBoxOfAMissingCatalogueOpensWithTheSplashOutOfTheWay)
{
    SplashWitness witness;
    fakes.install(vlm::services::messageService, &witness);
    // Removing the label database file makes loading raise a box about it.
    ASSERT_TRUE(QFile::remove(frmMain::labelDatabasePath()));
    runEntry(true);
    ASSERT_NE(modMain::splashScreen(), nullptr);
    EXPECT_TRUE(modMain::splashScreen()->isVisible());
    timer->tick(frmSplashScreen::TicksShown + 1);

    ASSERT_TRUE(modMain::mainWindow()->isLoaded());
    int catalogueBoxes = 0;
    for (const SplashWitness::Box &box : witness.boxes) {
        SCOPED_TRACE(box.text.toStdString());
        catalogueBoxes += box.text.contains("label database file") ? 1 : 0;
        // No box, the catalogue one included, may open with the splash visible or on top.
        EXPECT_FALSE(box.splashShown);
    }
    // Exactly one box names the missing file.
    EXPECT_EQ(catalogueBoxes, 1);
}

} // namespace
