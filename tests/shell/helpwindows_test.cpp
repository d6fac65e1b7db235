// The shortcut list and the about box: their texts, the keys that close
// them (only Escape, as it comes up, for the list; any key for the box),
// the about box's links, and the Help and View entries that show them.

#include "common/webaddresses.h"
#include "editor/services.h"
#include "platform/services.h"
#include "shell/VLAboutForm.h"
#include "shell/actionregistry.h"
#include "shell/frmShortcuts.h"
#include "shell/maker.h"
#include "tests/shell/mainwindowfixture.h"
#include "tests/support/modaldialog.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

namespace vlm::test {
namespace {

// Fixture that records each address handed to the web address opener in opened instead of opening
// it.
class HelpWindows : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The fake returns true for every address, reporting it as opened.
        fakes.install(services::webAddressOpener, [this](const QString &address) {
            opened.append(address);
            return true;
        });
    }
    // The caption of the modal window that the entry opens, closed by the
    // action.
    QString openedBy(const char *entry, const std::function<void(QDialog &)> &action)
    {
        QString caption;
        // The caption is read before action runs, because action may close the dialog.
        onModalDialog(
            [&](QDialog &dialog) {
                caption = dialog.windowTitle();
                action(dialog);
            },
            [&] {
                // Uses the fixture's window, so each test calls loadedWindow() before openedBy.
                window->actionRegistry().action(QLatin1String(entry))->trigger();
                return true;
            });
        return caption;
    }
    QStringList opened;
};

TEST_F(HelpWindows, TheShortcutListShowsEveryCtrlKeyInTwoColumns)
{
    // Each column is 27 lines, blank lines included, as the empty second line shows; the left one
    // runs from A to N and the right one from O to the minus key.
    const QStringList left = frmShortcuts::columnText(0).split(QLatin1Char('\n'));
    const QStringList right = frmShortcuts::columnText(1).split(QLatin1Char('\n'));
    ASSERT_EQ(left.size(), 27);
    ASSERT_EQ(right.size(), 27);
    EXPECT_EQ(left.first(), QStringLiteral("CTRL + A     Select All"));
    EXPECT_EQ(left.at(1), QString());
    EXPECT_EQ(left.at(16), QStringLiteral("CTRL + I     Highlight Active Layer"));
    EXPECT_EQ(left.last(), QStringLiteral("CTRL + N     New Document"));
    EXPECT_EQ(right.first(), QStringLiteral("CTRL + O     Open Document"));
    EXPECT_EQ(right.at(24), QStringLiteral("CTRL + +     Zoom In"));
    EXPECT_EQ(right.last(), QStringLiteral("CTRL + -     Zoom Out"));
    // Constructing the list without showing it is enough to check that its text boxes hold the
    // column texts.
    frmShortcuts list;
    EXPECT_EQ(list.findChild<QPlainTextEdit *>(QStringLiteral("txtShortcutsLeft"))->toPlainText(),
              frmShortcuts::columnText(0));
    EXPECT_TRUE(list.findChild<QPlainTextEdit *>(QStringLiteral("txtShortcutsRight"))->isReadOnly());
    EXPECT_EQ(list.findChild<QLabel *>(QStringLiteral("lblQuit"))->text(), QStringLiteral("ESC to quit"));
}

TEST_F(HelpWindows, OnlyEscapeClosesTheShortcutListAsItComesUp)
{
    loadedWindow();
    const QString caption = openedBy("mnuShortcuts", [](QDialog &dialog) {
        auto *column = dialog.findChild<QPlainTextEdit *>(QStringLiteral("txtShortcutsLeft"));
        // On both the dialog and its text column, ordinary keys and a bare Escape press leave the
        // list open.
        for (QWidget *target : {static_cast<QWidget *>(&dialog), static_cast<QWidget *>(column)}) {
            for (const Qt::Key key : {Qt::Key_A, Qt::Key_Return, Qt::Key_Space, Qt::Key_F1})
                QTest::keyClick(target, key);
            QTest::keyPress(target, Qt::Key_Escape);
            EXPECT_TRUE(dialog.isVisible());
        }
        // Only the release of Escape, after the press, closes the list.
        QTest::keyRelease(column, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(caption, QStringLiteral("Vellumo Shortcuts"));
}

TEST_F(HelpWindows, AnyKeyClosesTheAboutBox)
{
    loadedWindow();
    // Each key opens a fresh box through the Help entry; the expected caption starts with a space.
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        const QString caption =
            openedBy("HelpAbout", [key](QDialog &dialog) { QTest::keyClick(&dialog, key); });
        EXPECT_EQ(caption, QStringLiteral(" About Vellumo"));
    }
    // Closing the box by key must never open an address.
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(HelpWindows, TheAboutBoxNamesTheMakerAndOpensItsAddresses)
{
    VLAboutForm box;
    box.show();
    auto label = [&](const char *name) { return box.findChild<QLabel *>(QLatin1String(name)); };
    EXPECT_EQ(label("lblTitle")->text(), QStringLiteral("Vellumo"));
    EXPECT_EQ(label("lblVersion")->text(), QStringLiteral("Version 1.0 Beta v99-2"));
    EXPECT_TRUE(label("lblMaker")->text().contains(QLatin1String(maker::Name)));
    EXPECT_TRUE(label("lblDisclaimer")->text().contains(QStringLiteral("Unauthorised copying")));
    for (const char *name : {"lblHomePage", "lblSupportMail"}) {
        QLabel *link = label(name);
        // The click lands 4 pixels from the left at mid-height, on the link text rather than on
        // empty label space.
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(4, link->height() / 2));
    }
    // The mail link is opened with a mailto: prefix, after the home page.
    EXPECT_EQ(opened,
              QStringList({vlm::homePageAddress(), QStringLiteral("mailto:") + vlm::supportMailAddress()}));
}

// The links are focus stops: Tab reaches each in turn and Enter follows the
// one reached; any other key still closes the box.
TEST_F(HelpWindows, TheAboutBoxsLinksAreFollowedFromTheKeyboard)
{
    VLAboutForm box;
    box.show();
    // Activated so that the box's focus widget becomes the application's focus widget.
    QApplication::setActiveWindow(&box);
    QLabel *home = box.findChild<QLabel *>(QStringLiteral("lblHomePage"));
    QLabel *mail = box.findChild<QLabel *>(QStringLiteral("lblSupportMail"));
    ASSERT_TRUE(home && mail);
    EXPECT_TRUE(home->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(mail->focusPolicy() & Qt::TabFocus);
    ASSERT_EQ(QApplication::focusWidget(), home) << "the focus as the box opens";
    // As asserted, the first Tab leaves the focus on the home link; Enter then opens only the home
    // page, and the box stays open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), home);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(opened, QStringList{vlm::homePageAddress()});
    EXPECT_TRUE(box.isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), mail);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(opened,
              QStringList({vlm::homePageAddress(), QStringLiteral("mailto:") + vlm::supportMailAddress()}));
    EXPECT_TRUE(box.isVisible());
    // A key other than Tab or Enter still closes the box, even with a link focused.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    EXPECT_FALSE(box.isVisible());
}

TEST_F(HelpWindows, TheTutorialCommandOffersTheAddOnsBox)
{
    frmMain &w = loadedWindow();
    // The program's own box is kept so that it can be put back after the counting fake.
    const std::function<void()> programsBox = services::addOnsBox.current();
    int boxes = 0;
    // The fake only counts calls, so triggering the entry shows no window.
    fakes.install(services::addOnsBox, [&boxes] { ++boxes; });
    w.actionRegistry().action(QStringLiteral("mnuTutorial"))->trigger();
    EXPECT_EQ(boxes, 1);
    // The program's own box is the add-ons box.
    fakes.install(services::addOnsBox, programsBox);
    // With the real box back, the entry opens a modal dialog, and rejecting it closes that dialog.
    EXPECT_EQ(openedBy("mnuTutorial", [](QDialog &dialog) { dialog.reject(); }),
              QStringLiteral("Vellumo Add-Ons"));
}

} // namespace
} // namespace vlm::test
