/*
 * Tests the main window's exit path and its document-window closing. The exit command, exitProgram
 * and the window's close box close document windows starting with the active one, and they stop at
 * the first window that refuses. Only when every document window has closed does teardown run.
 * Teardown is recorded as named steps in the fixture's steps list. It removes the temp work file
 * and unloads the window. FakeDocument stands in for each document's content and appends to the
 * fixture's shared closed list, so each test reads the closing order from that list.
 */
#include "shell/frmMain.h"
#include "tests/shell/mainwindowfixture.h"

#include "common/modFileOperations.h"
#include "platform/paths.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

using vlm::test::MainWindowFixture;

// A document window's content that records its closing and may refuse it,
// as a window whose user cancels the save question does.
class FakeDocument : public QWidget {
public:
    // closed is held by reference, so the list passed in must outlive the document; the tests pass
    // the fixture's member.
    FakeDocument(QString name, QStringList &closed, bool refuses)
        : name_(std::move(name))
        , closed_(closed)
        , refuses_(refuses)
    {
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // A refusing document records "<name> stays", e.g. "doc 1 stays", and ignores the event,
        // so its sub-window stays open and the exit stops there.
        if (refuses_) {
            closed_.append(name_ + " stays");
            event->ignore();
            return;
        }
        closed_.append(name_);
        event->accept();
    }

private:
    QString name_;
    QStringList &closed_;
    bool refuses_;
};

// Fixture that opens fake documents into a loaded main window and collects their closes in one
// list.
class MainWindowExit : public MainWindowFixture {
protected:
    // Opens document windows "doc 1", "doc 2", ...; the last one opened is
    // the active one.
    void openDocuments(frmMain &w, int count, int refusing = 0)
    {
        for (int i = 1; i <= count; ++i) {
            // refusing is 1-based, so the default 0 matches no i and no document refuses.
            auto *doc = new FakeDocument(QStringLiteral("doc %1").arg(i), closed, i == refusing);
            QMdiSubWindow *sub = w.documentArea()->addSubWindow(doc);
            // A closed sub-window is deleted later rather than at once, so openDocumentWindows
            // counts only the ones not hidden.
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->show();
            // Each new window becomes active, so the last one opened (doc 3 of 3) is the one that
            // exit closes first.
            w.documentArea()->setActiveSubWindow(sub);
        }
    }

    int openDocumentWindows(frmMain &w) const
    {
        int open = 0;
        for (QMdiSubWindow *sub : w.documentArea()->subWindowList())
            open += sub->isHidden() ? 0 : 1;
        return open;
    }

    // Exit is expected to delete this file, and only when the main window really closes.
    QString tempFile() const { return modFileOperations::getTempFolder() + "/$$work.tmp"; }

    QStringList closed;
};

TEST_F(MainWindowExit, WithNoDocumentsUnloadsTheMainWindow)
{
    frmMain &w = loadedWindow();
    write(tempFile(), "x");
    write(vlm::Paths::iniPath(), "[Grid]\r\nSize=25\r\n");
    // The ini file holds 25 while memory holds 30, so the final read shows whether exit wrote the
    // preferences.
    getApplicationPreferences().setGridSize(30); // changed, never saved
    QWidget floating;                            // a floating window of the program
    floating.show();
    ASSERT_NE(w.picFreehand(), nullptr);
    ASSERT_NE(w.clipboard_objects(), nullptr);
    // Exit is expected to release exactly one picture box, the freehand one checked below.
    const int allocated = allocatedPictureBoxes();
    // Cleared so that only the steps of this exit are compared.
    steps.clear();

    w.findChild<QAction *>("FileExit")->trigger();

    EXPECT_EQ(steps, (QStringList{"cleanTempFolder", "returnPaintBuffer", "closeAllHelp", "dropLabelsDB",
                                  "dropMainWindowReference", "dropClipboard", "unloadAllWindows"}));
    EXPECT_EQ(w.clipboard_objects(), nullptr);
    EXPECT_EQ(w.picFreehand(), nullptr);
    EXPECT_EQ(allocatedPictureBoxes(), allocated - 1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(modMain::mainWindow(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(tempFile()));
    EXPECT_FALSE(floating.isVisible());
    QFile ini(vlm::Paths::iniPath());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), "[Grid]\r\nSize=25\r\n"); // the preferences are not written at exit
}

TEST_F(MainWindowExit, ClosesTheDocumentWindowsActiveFirstAndStopsAtOneThatStays)
{
    // Trace for refusing 1: doc 3 is active and closes, then doc 1 refuses, giving "doc 3", "doc 1
    // stays"; 3 - (2 - 1) = 2 windows stay open.
    struct Case {
        int refusing; // 0: none
        QStringList closed;
        bool mainWindowCloses;
    } cases[] = {
        {0, {"doc 3", "doc 1", "doc 2"}, true},
        {3, {"doc 3 stays"}, false},
        {1, {"doc 3", "doc 1 stays"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.refusing);
        closed.clear();
        frmMain &w = loadedWindow();
        openDocuments(w, 3, c.refusing);
        write(tempFile(), "x");
        steps.clear();

        w.exitProgram();

        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(w.isVisible(), !c.mainWindowCloses);
        EXPECT_EQ(w.isLoaded(), !c.mainWindowCloses);
        // The teardown steps run only once every document has closed, so a refusal leaves steps
        // empty.
        EXPECT_EQ(steps.isEmpty(), !c.mainWindowCloses);
        EXPECT_EQ(QFileInfo::exists(tempFile()), !c.mainWindowCloses);
        EXPECT_EQ(modMain::mainWindow() == &w, !c.mainWindowCloses);
        if (!c.mainWindowCloses) {
            // Every window closed before the one that stays is gone.
            EXPECT_EQ(openDocumentWindows(w), 3 - (c.closed.size() - 1));
        }
    }
}

TEST_F(MainWindowExit, TheWindowsCloseBoxClosesAsExitDoes)
{
    frmMain &w = loadedWindow();
    openDocuments(w, 2, 1);
    // close() returns false because the main window's close event is refused once doc 1 stays; doc
    // 2, the active one, closed first.
    EXPECT_FALSE(w.close());
    EXPECT_EQ(closed, (QStringList{"doc 2", "doc 1 stays"}));
    EXPECT_TRUE(w.isLoaded());
}

TEST_F(MainWindowExit, FileCloseClosesOnlyTheActiveDocumentWindow)
{
    frmMain &w = loadedWindow();
    QAction *fileClose = w.findChild<QAction *>("FileClose");
    ASSERT_TRUE(fileClose);
    EXPECT_FALSE(fileClose->isEnabled()); // no document: nothing to close
    w.closeActiveDocument();
    EXPECT_TRUE(w.isVisible());

    // These stand-in windows do not switch the document commands on as a
    // document window's activation does.
    openDocuments(w, 2);
    fileClose->setEnabled(true);
    // Makes doc 1 active instead of doc 2, the last opened, so the test shows that the command
    // closes the active window and not the newest.
    w.documentArea()->setActiveSubWindow(w.documentArea()->subWindowList().first());
    fileClose->trigger();
    EXPECT_EQ(closed, QStringList{"doc 1"});
    EXPECT_EQ(openDocumentWindows(w), 1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isLoaded());
}

} // namespace
