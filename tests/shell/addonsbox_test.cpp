// The add-ons box: its texts, the link that opens the download address and
// closes the box, any key closing it, and the main window offering it to
// the rest of the program.

#include "editor/services.h"
#include "platform/services.h"
#include "shell/maker.h"
#include "shell/newdoc/frmMoreTemplates.h"
#include "tests/shell/mainwindowfixture.h"
#include "tests/support/fakeservices.h"
#include "tests/support/modaldialog.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Fixture that replaces the web-address opener with a recorder. Each address the box asks to open
// is appended to opened, so no browser is started.
class AddOnsBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fake reports success for every address, so the box never sees a failed open.
        fakes.install(vlm::services::webAddressOpener, [this](const QString &address) {
            opened.append(address);
            return true;
        });
    }
    // The addresses handed to the opener, in call order. An empty list means nothing was opened.
    QStringList opened;
    vlm::test::FakeServices fakes;
};

TEST_F(AddOnsBox, ShowsWhatThePackageHoldsAndWhereItIs)
{
    frmMoreTemplates box;
    EXPECT_EQ(box.windowTitle(), "Vellumo Add-Ons");
    // Looks labels up by object name, so these checks depend on the names the box gives its
    // labels.
    auto text = [&](const char *name) { return box.findChild<QLabel *>(QLatin1String(name))->text(); };
    EXPECT_EQ(text("lblTitle"), "Vellumo Add-Ons");
    EXPECT_TRUE(box.findChild<QLabel *>(QStringLiteral("lblTitle"))->font().bold());
    EXPECT_EQ(text("lblDescription"),
              "Vellumo provides a set of auxiliary components in a separate package, Vellumo Add-Ons. which "
              "contains:");
    // The contents label holds one item per line. Splitting on newlines checks the items and their
    // order together.
    EXPECT_EQ(text("lblContents").split('\n'), QStringList({"Templates", "Cliparts", "Tutorial"}));
    EXPECT_EQ(text("lblDownload"), "Vellumo Add-Ons can be downloaded from:");
    EXPECT_EQ(text("lblAddress"), QLatin1String(maker::AddOnsPage));
}

TEST_F(AddOnsBox, TheLinkOpensTheAddressAndClosesTheBox)
{
    // The first lambda acts on the dialog that the second opens with exec. Only the click is
    // given, so the test relies on the click both opening the address and ending exec.
    vlm::test::onModalDialog(
        [](QDialog &dialog) {
            QTest::mouseClick(dialog.findChild<QLabel *>(QStringLiteral("lblAddress")), Qt::LeftButton);
        },
        [] {
            frmMoreTemplates box;
            return box.exec();
        });
    EXPECT_EQ(opened, QStringList{QLatin1String(maker::AddOnsPage)});
}

TEST_F(AddOnsBox, AnyKeyClosesItWithoutOpeningAnything)
{
    // Each key opens and closes a fresh box. All three share one recorder, so the single check
    // after the loop covers every key.
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_A, Qt::Key_Escape}) {
        vlm::test::onModalDialog([key](QDialog &dialog) { QTest::keyClick(&dialog, key); },
                                 [] {
                                     frmMoreTemplates box;
                                     return box.exec();
                                 });
    }
    EXPECT_TRUE(opened.isEmpty());
}

class AddOnsBoxInMainWindow : public vlm::test::MainWindowFixture {};

TEST_F(AddOnsBoxInMainWindow, TheMainWindowOffersTheBoxWhileItExists)
{
    frmMain &window = makeWindow();
    // The window sets the add-ons service while it exists; it must be present before the box is
    // asked for.
    ASSERT_TRUE(vlm::services::addOnsBox.current());
    QString shown;
    vlm::test::onModalDialog(
        [&](QDialog &dialog) {
            shown = dialog.objectName();
            EXPECT_EQ(dialog.parentWidget(), &window);
            // Rejecting ends the modal loop so that the service call below returns.
            dialog.reject();
        },
        [] {
            vlm::services::addOnsBox.current()();
            // The service's own result is not used; 0 only gives the helper a value to return.
            return 0;
        });
    EXPECT_EQ(shown, "frmMoreTemplates");
    // Resetting the fixture's window must leave the service empty, so nothing reaches a window
    // that is gone.
    this->window.reset();
    EXPECT_FALSE(vlm::services::addOnsBox.current());
}

} // namespace
