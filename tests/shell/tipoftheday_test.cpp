// "Tip of the Day": the tips of the file beside the program, the stored
// number of the tip shown last, the built-in tip without a file that holds
// one, and the start-up choice that "&Ok" writes to the ini file.

#include "shell/actionregistry.h"
#include "shell/frmTooltip.h"
#include "tests/shell/mainwindowfixture.h"
#include "tests/support/memorysettings.h"
#include "tests/support/modaldialog.h"

#include "platform/paths.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace vlm::test {
namespace {

// Shown whenever the tips file is missing or holds no tip.
const QString BuiltInTip = QStringLiteral(
    "Vellumo offers you fast and easy access to a variety of tools.  These may be accessed through the "
    "Menus, the Toolbar, and the Toolbox.");

// The helpers read and store the tip number under Options/CurrentTip, read the shown text, click
// buttons by object name and read preferences back from the ini file.
class TipOfTheDay : public MainWindowFixture {
protected:
    static QString storedTip()
    {
        // The stored number is 1-based and read back as a string, so the tests compare it with
        // "1", "2" and "3".
        return storedSettings().value(QStringLiteral("Vellumo"), QStringLiteral("Options"),
                                      QStringLiteral("CurrentTip"));
    }
    static void storeTip(const char *number)
    {
        storedSettings().setValue(QStringLiteral("Vellumo"), QStringLiteral("Options"),
                                  QStringLiteral("CurrentTip"), QLatin1String(number));
    }
    static QString shownTip(const frmTooltip &dialog)
    {
        return dialog.findChild<QLabel *>(QStringLiteral("lblTipText"))->text();
    }
    static void click(const QWidget &dialog, const char *button)
    {
        QTest::mouseClick(dialog.findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    }
    // Read into a new object, so the result shows what was written to the ini file and not the
    // running program's preferences.
    static clsPreferences fromIniFile()
    {
        clsPreferences stored;
        stored.readPreferences();
        return stored;
    }
};

// Lines starting with '#' and blank lines are skipped, which leaves three tips. The stored 3 is
// the last tip, so opening wraps to tip 1 and stores "1".
TEST_F(TipOfTheDay, EachOpeningShowsTheTipAfterTheStoredOneAndTheListWraps)
{
    // Lines end in CRLF, and "#not a tip" has no space after '#' but is still skipped.
    write(Paths::tipsPath(), "# remarks\r\nFirst tip\r\n\r\nSecond tip\r\n#not a tip\r\nThird tip\r\n");
    storeTip("3");
    frmTooltip dialog;
    EXPECT_EQ(dialog.tips(), QStringList({"First tip", "Second tip", "Third tip"}));
    EXPECT_EQ(shownTip(dialog), QStringLiteral("First tip"));
    EXPECT_EQ(storedTip(), QStringLiteral("1"));
    click(dialog, "cmdNextTip");
    EXPECT_EQ(shownTip(dialog), QStringLiteral("Second tip"));
    EXPECT_EQ(storedTip(), QStringLiteral("2"));
    click(dialog, "cmdPreviousTip");
    // Two steps back from tip 2 go to 1 and then wrap to 3.
    click(dialog, "cmdPreviousTip");
    EXPECT_EQ(shownTip(dialog), QStringLiteral("Third tip"));
    EXPECT_EQ(storedTip(), QStringLiteral("3"));
    click(dialog, "cmdNextTip");
    EXPECT_EQ(shownTip(dialog), QStringLiteral("First tip"));

    // The next opening goes on from there; nothing stored starts at tip 1.
    EXPECT_EQ(shownTip(frmTooltip()), QStringLiteral("Second tip"));
    storedSettings().clear();
    EXPECT_EQ(shownTip(frmTooltip()), QStringLiteral("First tip"));
}

TEST_F(TipOfTheDay, AFileWithoutATipCountsAsMissing)
{
    // A missing file, a file holding only remarks and blank or whitespace lines, and an empty file
    // all give no tips. The built-in tip stays shown through next and previous, and nothing is
    // stored.
    const std::pair<const char *, QByteArray> cases[] = {
        {"no file", QByteArray()}, {"remarks only", "# one\r\n#two\r\n\r\n   \r\n"}, {"empty", ""}};
    for (const auto &[name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Removed first so that the no-file case has no file, whatever an earlier case wrote.
        QFile::remove(Paths::tipsPath());
        // The null QByteArray marks the no-file case; "" is empty but not null, so the empty case
        // writes a zero-byte file.
        if (!bytes.isNull())
            write(Paths::tipsPath(), bytes);
        storedSettings().clear();
        frmTooltip dialog;
        EXPECT_TRUE(dialog.tips().isEmpty());
        EXPECT_EQ(shownTip(dialog), BuiltInTip);
        click(dialog, "cmdNextTip");
        click(dialog, "cmdPreviousTip");
        EXPECT_EQ(shownTip(dialog), BuiltInTip);
        EXPECT_EQ(storedSettings().writes(), 0);
    }
    frmTooltip dialog;
    // LoadTips returns false for an empty path.
    EXPECT_FALSE(dialog.LoadTips(QString()));
}

TEST_F(TipOfTheDay, TheFileIsReadAsUtf8OrElseAsWindows1252)
{
    // Valid UTF-8 is decoded as UTF-8. The second file is not valid UTF-8 and falls back to
    // Windows-1252, as the expected string shows.
    write(Paths::tipsPath(), "Caf\xc3\xa9 au lait\n");
    EXPECT_EQ(shownTip(frmTooltip()), QStringLiteral("Caf\u00e9 au lait"));
    write(Paths::tipsPath(), "Caf\xe9 \x93noir\x94\r\n");
    storedSettings().clear();
    EXPECT_EQ(shownTip(frmTooltip()), QStringLiteral("Caf\u00e9 \u201cnoir\u201d"));
}

// Ok writes the unticked start-up choice to the ini file but leaves the running application's
// preferences asking for tips. Escape writes nothing.
TEST_F(TipOfTheDay, OkWritesTheStartUpChoiceToTheIniFileOnly)
{
    frmMain &w = loadedWindow();
    frmTooltip dialog(&w);
    dialog.show();
    dialog.activateWindow();
    // The Alt+S key click below needs the dialog to be the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto *check = dialog.findChild<QCheckBox *>(QStringLiteral("chkLoadTipsAtStartup"));
    ASSERT_TRUE(check->isChecked());
    // Alt+S clicks the box (released after Qt's short press).
    QTest::keyClick(&dialog, Qt::Key_S, Qt::AltModifier);
    // Polls up to 100 times, 5 ms apart, until the box reads unticked.
    for (int wait = 0; wait < 100 && check->isChecked(); ++wait)
        QTest::qWait(5);
    EXPECT_FALSE(check->isChecked());
    click(dialog, "cmdOK");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(fromIniFile().isTipsWindowVisible());
    // The running program's preferences still ask for tips.
    EXPECT_TRUE(getApplicationPreferences().isTipsWindowVisible());

    // Closing otherwise writes nothing.
    frmTooltip again(&w);
    again.show();
    // The box is ticked and the dialog is left with Escape, so the ini file still holds the false
    // written by Ok above.
    again.findChild<QCheckBox *>(QStringLiteral("chkLoadTipsAtStartup"))->setChecked(true);
    QTest::keyClick(&again, Qt::Key_Escape);
    EXPECT_FALSE(again.isVisible());
    EXPECT_FALSE(fromIniFile().isTipsWindowVisible());
}

// Preferences written before the window is made decide whether its first activation shows tips.
// tipsShown counts the showings and is reset for each case.
TEST_F(TipOfTheDay, TheFirstActivationShowsItWhenThePreferencesAskForIt)
{
    const std::pair<bool, int> cases[] = {{true, 1}, {false, 0}};
    for (const auto &[asked, shown] : cases) {
        SCOPED_TRACE(asked);
        clsPreferences stored;
        stored.setTipsWindowVisibililty(asked);
        stored.writeObject();
        tipsShown = 0;
        frmMain &w = makeWindow();
        ASSERT_TRUE(w.load());
        // The event is sent twice, and a count of 1 with tips asked for shows that only the first
        // activation opens them.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&w, &activate);
        QCoreApplication::sendEvent(&w, &activate);
        EXPECT_EQ(tipsShown, shown);
    }
}

TEST_F(TipOfTheDay, TheFirstActivationAndShowTipsOpenTheWindowModally)
{
    write(Paths::tipsPath(), "Only tip\n");
    fakes.install(services::tipOfTheDay, {});
    frmMain &w = makeWindow();
    ASSERT_TRUE(w.load());
    QString caption;
    QString tip;
    // Records the caption and the tip text, then clicks Ok so the modal dialog closes and the
    // triggering call can return.
    const auto look = [&](QDialog &dialog) {
        caption = dialog.windowTitle();
        tip = dialog.findChild<QLabel *>(QStringLiteral("lblTipText"))->text();
        click(dialog, "cmdOK");
    };
    onModalDialog(look, [&] {
        QEvent activate(QEvent::WindowActivate);
        return QCoreApplication::sendEvent(&w, &activate);
    });
    EXPECT_EQ(caption, QStringLiteral("Tip of the Day"));
    EXPECT_EQ(tip, QStringLiteral("Only tip"));
    // Cleared so that the second check proves the menu entry opened the dialog again.
    caption.clear();
    onModalDialog(look, [&] {
        w.actionRegistry().action(QStringLiteral("mnuShowTips"))->trigger();
        return true;
    });
    EXPECT_EQ(caption, QStringLiteral("Tip of the Day"));
}

} // namespace
} // namespace vlm::test
