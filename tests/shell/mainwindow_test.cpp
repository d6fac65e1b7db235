/*
 * Tests the main window's load as a fixed sequence of named lifecycle steps, and what those steps
 * leave behind: the recent-files entries, the hidden screen-font list, the no-fonts notice, the
 * frame's panes and the logo strip. The fixture's lifecycle observer appends each step's name to
 * `steps` as the step begins and then calls `onStep`. A test can therefore inspect the window at
 * the start of any named step, where it sees the work of every earlier step and none of that
 * step's own. Other cases cover a load that fails and unloads the window, and activation steps
 * that run at the first activation but not at the second.
 */
#include "shell/frmMain.h"
#include "tests/shell/mainwindowfixture.h"

#include "common/modFileOperations.h"
#include "common/modColor.h"
#include "common/screenfonts.h"
#include "datamerge/databasefiledialog.h"
#include "datamerge/services.h"
#include "document/clsPageSettings.h"
#include "editor/modDocumentManagement.h"
#include "tests/support/scripteddialogs.h"
#include "platform/installedfonts.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "editor/pictureboxwidget.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QTextEdit>

#include <map>

namespace {

using vlm::test::MainWindowFixture;

// Maps a step list to its names, in order, so it compares directly with the fixture's `steps`,
// which records names only; an empty list gives an empty one.
QStringList stepNames(const vlm::LifecycleSteps &steps)
{
    QStringList names;
    for (const vlm::LifecycleStep &step : steps)
        names.append(step.name);
    return names;
}

class MainWindowLoad : public MainWindowFixture {};

TEST_F(MainWindowLoad, ListsEveryStepInOrderAndRunsEachOfThem)
{
    frmMain &w = makeWindow();
    // The load order the window must declare; renaming or reordering a step in the window's list
    // means changing this table as well.
    const QStringList order = {"loadLabelDatabase",    "getCommandLineDocument",
                               "setHelpFile",          "initializeTransparentColors",
                               "listScreenFonts",      "loadScratchPictures",
                               "setCommonDialogFlags", "prepareFolders",
                               "createClipboard",      "setUpLogo",
                               "selectFirstZoom",      "setMenuBitmaps",
                               "readPreferences",      "resetUIAccordingToPreferences",
                               "controlsDisable",      "openCommandLineDocument",
                               "setFirstActivation",   "warnMissingCatalogue"};
    EXPECT_EQ(stepNames(w.loadSteps()), order);
    // A default-constructed std::function converts to false, so this catches a step that is listed
    // by name but has no code to run.
    for (const vlm::LifecycleStep &step : w.loadSteps())
        EXPECT_TRUE(bool(step.run)) << step.name.toStdString();

    ASSERT_TRUE(w.load());
    // The observer records a name each time a step begins, so equality shows that every listed
    // step ran exactly once, in the listed order, and that nothing else ran.
    EXPECT_EQ(steps, stepNames(w.loadSteps()));
}

TEST_F(MainWindowLoad, FromTheLoadOnTheDatabaseDialogsAskForFilesThroughTheFileDialogs)
{
    // A null database file dialog is installed first, so the non-null pointer seen after load can
    // only have been set by the load.
    fakes.install(vlm::services::databaseFileDialog, nullptr);
    frmMain &w = makeWindow();
    EXPECT_EQ(vlm::services::databaseFileDialog.current(), nullptr);
    ASSERT_TRUE(w.load());
    EXPECT_EQ(vlm::services::databaseFileDialog.current(), &vlm::fileDialogDatabaseNames());

    // A working database saved under a name asks the save dialog; Cancel
    // answers no name.
    vlm::test::fileDialogs().answerSave(std::nullopt);
    // The scripted save dialog answers nothing, so the name is empty; the single recorded request
    // shows that the save dialog, with its title, was the one asked.
    EXPECT_EQ(vlm::askDatabaseSaveName(), "");
    ASSERT_EQ(vlm::test::fileDialogs().savesShown().size(), 1u);
    EXPECT_EQ(vlm::test::fileDialogs().savesShown()[0].title, "Save As");
}

TEST_F(MainWindowLoad, EachStepFindsTheEarlierStepsDone)
{
    // An earlier main window goes with its document window, never closed.
    {
        // A first window is loaded and given a document window, then destroyed by resetting
        // `window` while its document window is still counted; the selectFirstZoom check below
        // expects that count to be zero by then.
        frmMain &earlier = makeWindow();
        ASSERT_TRUE(earlier.load());
        ASSERT_NE(modDocumentManagement::createNewDocumentWindow(clsPageSettings()), nullptr);
        ASSERT_EQ(modDocumentManagement::openDocumentCount(), 1);
        window.reset();
    }
    // Three files are seeded in the temp folder. After load the "$$" file and the untitled
    // document are gone while the third file remains, so the cleanup removes files selectively
    // rather than emptying the folder.
    const QString temp = modFileOperations::getTempFolder();
    write(temp + "/$$old.tmp", "x");
    write(temp + "/untitled3.vlm", "x");
    write(temp + "/kept.txt", "x");
    // Only the two ".vlm" paths of this list are shown; the first of them becomes entry 0, as the
    // selectFirstZoom check expects.
    write(vlm::Paths::recentFilesPath(), "/docs/R&D.vlm\r\n/docs/notes.txt\r\n/docs/second.vlm\r\n");
    write(vlm::Paths::iniPath(), "[Grid]\r\nSize=25\r\n");
    // The grid size is read before load so the later checks can tell the built-in value from the
    // ini file's 25; the ASSERT keeps those checks meaningful.
    const int builtInGridSize = getApplicationPreferences().getGridSize();
    ASSERT_NE(builtInGridSize, 25);

    // The first argument keeps its space and its upper-case extension. The listScreenFonts check
    // finds the path already stored, which getCommandLineDocument or the steps before it did.
    frmMain &w = makeWindow({"/docs/a b.VLM", "extra"});
    // Each check runs as its step begins and sees only what earlier steps did. For example, the
    // freehand picture is null when loadScratchPictures begins and exists when prepareFolders
    // begins, so loadScratchPictures or setCommonDialogFlags made it.
    std::map<QString, std::function<void()>> checks = {
        {"listScreenFonts", [&] { EXPECT_EQ(w.commandLineDocumentPath(), "/docs/a b.VLM"); }},
        {"loadScratchPictures", [&] { EXPECT_EQ(w.picFreehand(), nullptr); }},
        {"prepareFolders",
         [&] {
             ASSERT_NE(w.picFreehand(), nullptr);
             EXPECT_EQ(w.picFreehand()->width(), 1);
             EXPECT_EQ(w.picFreehand()->height(), 1);
             EXPECT_EQ(w.picFreehand()->backColor(), modColor::transparentKeyColor());
             // listScreenFonts ran before this point, so the font combo is filled.
             EXPECT_GT(w.cboFonts()->count(), 0);
             // The stale "$$" file still exists when prepareFolders begins and is gone by
             // selectFirstZoom, so prepareFolders, createClipboard or setUpLogo deletes it.
             EXPECT_TRUE(QFileInfo::exists(temp + "/$$old.tmp"));
         }},
        {"createClipboard", [&] { EXPECT_EQ(w.clipboard_objects(), nullptr); }},
        {"selectFirstZoom",
         [&] {
             ASSERT_NE(w.clipboard_objects(), nullptr);
             // The clipboard exists by now and holds no objects, so the createClipboard or
             // setUpLogo step made it empty.
             EXPECT_TRUE(w.clipboard_objects()->getObjects().getList()->empty());
             EXPECT_FALSE(QFileInfo::exists(temp + "/$$old.tmp"));
             EXPECT_EQ(w.entryCaption(0), "/docs/R&D.vlm");
             // The earlier window's document counts no more.
             EXPECT_EQ(modDocumentManagement::openDocumentCount(), 0);
         }},
        {"readPreferences", [&] { EXPECT_EQ(getApplicationPreferences().getGridSize(), builtInGridSize); }},
        {"setFirstActivation",
         [&] {
             // The ini's 25 is not in effect when readPreferences begins but is by this step, so
             // it was applied between the two.
             EXPECT_EQ(getApplicationPreferences().getGridSize(), 25);
             // The first-activation flag is still clear here and set once load ends (checked
             // below), so setFirstActivation sets it.
             EXPECT_FALSE(w.isFirstActivationPending());
         }},
    };
    onStep = [&](const QString &step) {
        // A matched check runs under a trace naming its step and is then erased. Each check
        // therefore runs once, and the emptiness check after load proves every one of those steps
        // began.
        if (const auto check = checks.find(step); check != checks.end()) {
            SCOPED_TRACE(step.toStdString());
            check->second();
            checks.erase(check);
        }
    };

    ASSERT_TRUE(w.load());
    EXPECT_TRUE(checks.empty());
    EXPECT_TRUE(w.isLoaded());
    EXPECT_TRUE(w.isFirstActivationPending());
    // After load the untitled document left in the temp folder is removed, the other file stays,
    // and the templates folder exists.
    EXPECT_FALSE(QFileInfo::exists(temp + "/untitled3.vlm"));
    EXPECT_TRUE(QFileInfo::exists(temp + "/kept.txt"));
    EXPECT_TRUE(QFileInfo::exists(vlm::Paths::templatesFolder()));
}

TEST_F(MainWindowLoad, WithoutAPictureForThePaintBufferTheWindowUnloadsItself)
{
    std::vector<vlm::PictureBoxLease> taken;
    // Leases every box of the shared picture pool and keeps the leases in `taken` for the whole
    // test, so the load finds no free box for its paint buffer.
    while (allocatedPictureBoxes() < frmScratchPicBoxes::PictureBoxCount)
        taken.push_back(scratchPicBoxes().allocatePicTmp(1, 1, 0));
    frmMain &w = makeWindow();
    // Registering the window as the program's own lets the test see that the failed load clears
    // the registration.
    modMain::setMainWindow(&w);

    EXPECT_FALSE(w.load());

    const QStringList loaded = {"loadLabelDatabase", "getCommandLineDocument",
                                "setHelpFile",       "initializeTransparentColors",
                                "listScreenFonts",   "loadScratchPictures"};
    // The recorded steps are the load steps up to and including loadScratchPictures, followed by
    // exactly the unload steps in their order, so no later load step ran.
    EXPECT_EQ(steps.mid(0, loaded.size()), loaded);
    EXPECT_EQ(steps.mid(loaded.size()), stepNames(w.unloadSteps()));
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(w.picFreehand(), nullptr);
    EXPECT_EQ(modMain::mainWindow(), nullptr);
    // The user gets exactly one message box about the failure.
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_TRUE(vlm::test::messages().shown()[0].text.contains("VO80"));
}

TEST_F(MainWindowLoad, FillsTheRecentFilesEntriesFromTheList)
{
    // Each case writes a recent-files list, loads a fresh window and collects the captions of the
    // visible entries. The first list has three lines and its ".txt" line is left out, so two
    // entries show. The four-line list shows three, as many as there are entries. The empty list
    // shows none and disables the Recent files menu.
    struct Case {
        QByteArray list;
        QStringList shown; // the captions of the entries shown
    } cases[] = {
        {"/docs/R&D.vlm\r\n/docs/notes.txt\r\n/docs/second.vlm\r\n", {"/docs/R&D.vlm", "/docs/second.vlm"}},
        {"/a.vlm\r\n/b.vlm\r\n/c.vlm\r\n/d.vlm\r\n", {"/a.vlm", "/b.vlm", "/c.vlm"}},
        {"", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list.toStdString());
        write(vlm::Paths::recentFilesPath(), c.list);
        // makeWindow destroys the previous window first, so each case's entries come from that
        // case's load only.
        frmMain &w = makeWindow();
        ASSERT_TRUE(w.load());
        const auto *recent = w.findChild<QAction *>("mnuFileRecent");
        ASSERT_TRUE(recent);
        EXPECT_EQ(recent->isEnabled(), !c.shown.isEmpty());
        QStringList shown;
        // The three entry actions always exist; their visibility, not their presence, tells which
        // ones are in use.
        for (int i = 0; i < 3; ++i) {
            const auto *entry = w.findChild<QAction *>(QStringLiteral("mnuFilesRecent_%1").arg(i));
            ASSERT_TRUE(entry);
            if (entry->isVisible())
                shown.append(w.entryCaption(i));
        }
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(MainWindowLoad, ListsTheScreenFontsSortedInAHiddenList)
{
    frmMain &w = makeWindow();
    ASSERT_TRUE(w.load());
    QComboBox *fonts = w.cboFonts();
    ASSERT_GT(fonts->count(), 0);
    EXPECT_EQ(fonts, w.findChild<QComboBox *>("cboFonts"));
    EXPECT_TRUE(fonts->isHidden());
    // Each adjacent pair is compared ignoring case, so the whole list is sorted
    // case-insensitively.
    for (int i = 1; i < fonts->count(); ++i)
        EXPECT_LE(QString::compare(fonts->itemText(i - 1), fonts->itemText(i), Qt::CaseInsensitive), 0);
    // The first family that the font database reports must appear in the list.
    EXPECT_GE(fonts->findText(QFontDatabase::families().value(0)), 0);
    // The dialogs' font lists are this list, in its order.
    const QStringList listed = vlm::screenFonts();
    // vlm::screenFonts gives the same count and the same first and last items, so the dialogs read
    // this combo's list in its order.
    ASSERT_EQ(listed.size(), fonts->count());
    EXPECT_EQ(listed.front(), fonts->itemText(0));
    EXPECT_EQ(listed.back(), fonts->itemText(fonts->count() - 1));
}

// With no font that draws letters, the user is told once that texts cannot
// be drawn; the load goes on.
TEST_F(MainWindowLoad, WithoutFontsTheLoadSaysThatTextsCannotBeDrawn)
{
    // Two passes, with the fake saying first that fonts draw letters and then that they do not.
    // Messages are cleared before each pass and the load succeeds in both; only the second pass
    // shows the notice, once, as a warning.
    for (const bool fonts : {true, false}) {
        SCOPED_TRACE(fonts);
        vlm::test::messages().clear();
        fakes.install(vlm::services::fontsDrawLetters, [fonts] { return fonts; });
        frmMain &w = makeWindow();
        ASSERT_TRUE(w.load());
        std::vector<vlm::MessageIcon> notices;
        for (const vlm::MessageRequest &box : vlm::test::messages().shown())
            if (box.text == vlm::noFontsNotice())
                notices.push_back(box.icon);
        EXPECT_EQ(notices, fonts ? std::vector<vlm::MessageIcon>{}
                                 : std::vector<vlm::MessageIcon>{vlm::MessageIcon::Warning});
    }
    // Pins the exact notice text, which the loop above matches by equality.
    EXPECT_EQ(vlm::noFontsNotice(),
              "No fonts are installed on this system: texts cannot be drawn, and every "
              "text shows and prints as empty boxes. Install fonts to see and print them.");
}

TEST_F(MainWindowLoad, IsAFrameOfDocumentWindowsWithItsPanes)
{
    // These first checks run before load: building the window alone creates the document area and
    // the hint pane.
    frmMain &w = makeWindow();
    EXPECT_EQ(w.windowTitle(), "Vellumo");
    auto *area = w.findChild<QMdiArea *>();
    ASSERT_TRUE(area);
    EXPECT_EQ(area, w.documentArea());
    auto *lblHint = w.findChild<QLabel *>("lblHint");
    ASSERT_TRUE(lblHint);
    EXPECT_EQ(lblHint->text(), " Hints");
    EXPECT_TRUE(lblHint->font().bold());
    auto *txtHint = w.findChild<QTextEdit *>("txtHint");
    ASSERT_TRUE(txtHint);
    EXPECT_TRUE(txtHint->isReadOnly());
    ASSERT_TRUE(w.findChild<QWidget *>("fraHint"));
    EXPECT_EQ(w.pbFile(), w.findChild<QProgressBar *>("pbFile"));
    EXPECT_TRUE(w.pbFile()->isHidden());

    // The logo strip at the left, the hint pane at the right, each as high
    // as the window's inside; 360 and 2475 twips wide.
    w.resize(900, 600);
    // The window is shown so the layout gives the panes their real geometry.
    w.show();
    auto *picLogo = w.findChild<QWidget *>("picLogo");
    auto *picHint = w.findChild<QWidget *>("picHint");
    ASSERT_TRUE(picLogo && picHint);
    // A twip is 1/1440 inch. At 96 dpi one twip is 96/1440 ≈ 0.0667 px, so the strip is 360 ×
    // 0.0667 = 24 px and the hint pane 2475 × 0.0667 = 165 px, each within 1 px for rounding.
    const double pixelsPerTwip = w.logicalDpiY() / 1440.0;
    EXPECT_NEAR(picLogo->width(), 360 * pixelsPerTwip, 1);
    EXPECT_NEAR(picHint->width(), 2475 * pixelsPerTwip, 1);
    // right() lying below left() means no overlap: the strip lies wholly left of the document area
    // and the hint pane wholly right of it.
    EXPECT_LT(picLogo->geometry().right(), area->geometry().left());
    EXPECT_GT(picHint->geometry().left(), area->geometry().right());
    EXPECT_EQ(picLogo->height(), area->height());
    EXPECT_EQ(picHint->height(), area->height());
    // The hint text ends 850 twips above the frame's bottom.
    const QRect text = txtHint->geometry();
    const QWidget *fraHint = w.findChild<QWidget *>("fraHint");
    // 850 twips is about 56.7 px at 96 dpi; 1.5 px is allowed for rounding.
    EXPECT_NEAR(fraHint->contentsRect().bottom() - text.bottom(), 850 * pixelsPerTwip, 1.5);
    // The text edit begins on the row just below the label.
    EXPECT_EQ(text.top(), lblHint->geometry().bottom() + 1);
}

TEST_F(MainWindowLoad, SetsUpTheLogoStripWhichFollowsTheWindowsHeight)
{
    frmMain &w = makeWindow();
    auto *picLogo = w.findChild<vlm::PictureBoxWidget *>("picLogo");
    ASSERT_TRUE(picLogo);
    ASSERT_TRUE(w.load());
    // After load the logo carries its caption and runs from blue at the bottom to white at the
    // top.
    EXPECT_EQ(w.logo().getCaption(), "Corvane");
    EXPECT_EQ(w.logo().getStartColor(), vlm::rgb(0, 50, 255));
    EXPECT_EQ(w.logo().getEndColor(), vlm::White);

    // At each height, processing events lets the resize reach the strip. Its picture box must then
    // match the widget's size and be redrawn: white at the top, blue with little red at the
    // bottom, and caption pixels within the bottom 120 rows right of x = 4.
    for (const int height : {500, 700}) {
        SCOPED_TRACE(height);
        w.resize(900, height);
        w.show();
        QCoreApplication::processEvents();
        const vlm::PictureBox &box = picLogo->box();
        ASSERT_EQ(box.height(), picLogo->height());
        ASSERT_EQ(box.width(), picLogo->width());
        EXPECT_EQ(box.pixel(0, 0), vlm::White);
        EXPECT_EQ(vlm::blueOf(box.pixel(0, box.height() - 1)), 255);
        EXPECT_LT(vlm::redOf(box.pixel(0, box.height() - 1)), 10);
        int caption = 0; // white pixels of the caption near the bottom
        for (int y = box.height() - 120; y < box.height(); ++y)
            for (int x = 4; x < box.width(); ++x)
                caption += box.pixel(x, y) == vlm::White ? 1 : 0;
        EXPECT_GT(caption, 20);
    }
}

TEST_F(MainWindowLoad, OnlyTheFirstActivationRunsTheActivationSteps)
{
    frmMain &w = makeWindow();
    ASSERT_TRUE(w.load());
    // The steps recorded by load are cleared, so only those run by the activations remain.
    steps.clear();
    // Two activation events are sent but the activation steps appear once, so the second
    // activation runs none.
    for (int i = 0; i < 2; ++i) {
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&w, &activate);
    }
    EXPECT_EQ(steps, stepNames(w.activationSteps()));
    EXPECT_FALSE(w.isFirstActivationPending());
}

} // namespace
