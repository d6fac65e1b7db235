// The main window opens documents: the one its command line names, late in
// its load, and the ones its Recent files entries name.

#include "shell/actionregistry.h"
#include "shell/frmMain.h"
#include "tests/shell/mainwindowfixture.h"
#include "tests/support/bytes.h"
#include "tests/support/documentfile.h"

#include "document/objects/documentobjects.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "platform/display.h"
#include "common/shortenedname.h"
#include "editor/modFileOpen.h"
#include "platform/paths.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QScreen>

namespace {

using vlm::test::messages;

// Each test gets a display depth of 24 bits, the document object types registered, and a sample
// document written as card.vlm in a subfolder whose name holds a space.
class MainWindowOpens : public vlm::test::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        vlm::Display::setBitsPerPixel(24);
        vlm::registerDocumentObjects();
        QDir().mkpath(folder.file("my cards"));
        card = folder.file("my cards/card.vlm");
        vlm::test::writeBytes(card, vlm::test::documentFileText(vlm::test::sampleDocument()));
    }

    void TearDown() override
    {
        MainWindowFixture::TearDown();
        vlm::Display::setBitsPerPixel(savedDepth);
    }

    // Captions of the open document windows, in the order document management lists them; the
    // tests compare the whole list, so an extra or missing window fails.
    QStringList captions() const
    {
        QStringList open;
        for (frmVLDoc *doc : modDocumentManagement::documentWindows())
            open.append(doc->caption());
        return open;
    }

    QString card;
    // Initialised when the fixture is built, before SetUp sets 24 bits, so TearDown restores
    // whatever depth was in force before the test.
    const int savedDepth = vlm::Display::bitsPerPixel();
};

TEST_F(MainWindowOpens, TheCommandLinesDocumentOpensAfterTheCommandsGoOffAndTheLoadGoesOnWhateverHappens)
{
    const QString garbage = folder.file("my cards/broken.vlm");
    vlm::test::writeBytes(garbage, "not a document");
    const QString gone = folder.file("my cards/gone.vlm");
    const QString text = folder.file("my cards/card.txt");
    vlm::test::writeBytes(text, "words");
    // Per case: the window's command-line arguments, the captions expected once loading ends, and
    // the message texts expected. The card with an extra argument opens only the card. A missing
    // or non-document .vlm file gives one box and no window. A text file or no argument gives
    // neither.
    struct Case {
        QStringList arguments;
        QStringList windows;
        QStringList boxes;
    } cases[] = {
        {{card, "--extra"}, {"card.vlm"}, {}},
        {{gone}, {}, {"File :' " + gone + " ' not found."}},
        {{garbage},
         {},
         {"Error opening  document [ " + garbage + " ] \r\n\r\nThe file is not a Vellumo document."}},
        {{text}, {}, {}},
        {{}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // Messages here, and the recorded steps at the loop's end, are cleared for each case, so
        // each case sees only its own.
        messages().clear();
        frmMain &w = makeWindow(c.arguments);
        // Both counts start at -1, so a load that never reaches a step fails the checks below
        // rather than matching a zero.
        int windowsBeforeOpening = -1;
        int windowsOnceOpened = -1;
        onStep = [&](const QString &step) {
            if (step == "openCommandLineDocument")
                windowsBeforeOpening = int(w.documentArea()->subWindowList().size());
            if (step == "setFirstActivation")
                windowsOnceOpened = int(w.documentArea()->subWindowList().size());
        };

        ASSERT_TRUE(w.load());
        EXPECT_TRUE(w.isLoaded());
        EXPECT_TRUE(w.isFirstActivationPending());
        // No window exists when the open step begins, and the count at setFirstActivation is the
        // expected one, so the document opens between those two steps.
        EXPECT_EQ(windowsBeforeOpening, 0);
        EXPECT_EQ(windowsOnceOpened, c.windows.size());
        EXPECT_EQ(captions(), c.windows);
        EXPECT_EQ(modDocumentManagement::openDocumentCount(), c.windows.size());
        QStringList boxes;
        for (const vlm::MessageRequest &box : messages().shown())
            boxes.append(box.text);
        EXPECT_EQ(boxes, c.boxes);
        // indexOf gives -1 for a missing step, so an open step that is missing, or that comes
        // before the preferences are read, fails here.
        EXPECT_GT(steps.indexOf("openCommandLineDocument"), steps.indexOf("readPreferences"));
        steps.clear();
    }
}

TEST_F(MainWindowOpens, ARecentFilesEntryOpensItsDocumentOnce)
{
    // The recent-files list holds one line, the card's path ended by CR LF; the first menu entry
    // shows it whole.
    vlm::test::writeBytes(vlm::Paths::recentFilesPath(), card.toUtf8() + "\r\n");
    frmMain &w = makeWindow();
    ASSERT_TRUE(w.load());
    auto *entry = w.findChild<QAction *>("mnuFilesRecent_0");
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(w.entryCaption(0), card);

    entry->trigger();
    EXPECT_EQ(captions(), QStringList{"card.vlm"});
    EXPECT_TRUE(messages().shown().empty());

    // A second trigger on the same entry leaves one window and shows exactly one message, naming
    // the path as already open.
    entry->trigger();
    EXPECT_EQ(captions(), QStringList{"card.vlm"});
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_EQ(messages().shown()[0].text, "Document [" + card + "] already open.");
}

TEST_F(MainWindowOpens, ALongNameIsShortenedInItsEntryAndTitleAndKeptWholeInTheTooltip)
{
    // 240 n's whose first five become "start", plus ".vlm": 244 characters, long enough to be
    // shortened.
    const QString name = QString(240, QLatin1Char('n')).replace(0, 5, "start") + ".vlm"; // 244 characters
    ASSERT_EQ(name.size(), 244);
    const QString path = folder.file("my cards/") + name;
    vlm::test::writeBytes(path, vlm::test::documentFileText(vlm::test::sampleDocument()));
    vlm::test::writeBytes(vlm::Paths::recentFilesPath(), path.toUtf8() + "\r\n" + card.toUtf8() + "\r\n");
    frmMain &w = loadedWindow();
    auto *entry = w.findChild<QAction *>("mnuFilesRecent_0");
    ASSERT_NE(entry, nullptr);

    // The entry: the folder's start, an ellipsis and the file's end.
    EXPECT_EQ(entry->text().size(), vlm::ShortNameLength);
    // The entry is ShortNameLength characters in all: the path's first 15 characters, the ellipsis
    // U+2026, and the end of the file name.
    EXPECT_TRUE(entry->text().startsWith(path.left(15))) << entry->text().toStdString();
    EXPECT_TRUE(entry->text().contains(QChar(0x2026)));
    EXPECT_TRUE(entry->text().endsWith("nnnnnn.vlm"));
    EXPECT_EQ(entry->toolTip(), path);
    EXPECT_EQ(w.entryCaption(0), path);
    // The short entry beside it stays whole.
    EXPECT_EQ(w.findChild<QAction *>("mnuFilesRecent_1")->text(), card);

    // The submenu, as it pops up, takes a part of the screen (the whole path
    // would take several screens' widths).
    QMenu *recent = w.actionRegistry().action(QStringLiteral("mnuFileRecent"))->menu();
    ASSERT_NE(recent, nullptr);
    EXPECT_TRUE(recent->toolTipsVisible());
    // The shortened text keeps the submenu narrower than two thirds of the screen's available
    // width.
    EXPECT_LT(recent->sizeHint().width(), w.screen()->availableGeometry().width() * 2 / 3);

    // The entry opens the file of its whole path; the window's title is
    // its name shortened the same way.
    entry->trigger();
    ASSERT_EQ(modDocumentManagement::documentWindows().size(), 1);
    frmVLDoc *doc = modDocumentManagement::documentWindows().constFirst();
    // The caption shortens the bare file name, while filePath keeps the whole path that the
    // open-document check matches.
    EXPECT_EQ(doc->caption(), vlm::shortenedName(name));
    EXPECT_EQ(doc->caption().size(), vlm::ShortNameLength);
    EXPECT_TRUE(doc->caption().startsWith("startnnn"));
    EXPECT_TRUE(doc->caption().endsWith("nnnn.vlm"));
    EXPECT_EQ(doc->filePath(), path);
    EXPECT_TRUE(modFileOpen::isDocumentOpen(path));
    // Opening this file shows exactly one message, and its text contains the full path.
    EXPECT_TRUE(messages().shown().size() == 1u && messages().shown()[0].text.contains(path));
}

} // namespace
