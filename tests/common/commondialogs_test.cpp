// The colour dialog with the program's sixteen custom colours, and the
// folder browser: through the scripted services, and through Qt's real
// dialogs driven as a user would.

#include "common/modColor.h"
#include "platform/display.h"
#include "platform/folderbrowser.h"
#include "platform/services.h"
#include "tests/support/fakeservices.h"
#include "tests/support/modaldialog.h"
#include "tests/support/scripteddialogs.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using vlm::rgb;

class CommonDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        vlm::Display::setBitsPerPixel(24);
        modColor::initializeTransparentColors();
        modColor::initializeCustomColors();
    }

    // Finds Qt's button for adding to the custom colours by its caption; null when the dialog has
    // none, which the first use asserts against.
    static QPushButton *addToCustomColors(QDialog &dialog)
    {
        for (QPushButton *button : dialog.findChildren<QPushButton *>())
            if (button->text().contains("Custom"))
                return button;
        return nullptr;
    }

    vlm::test::FakeServices fakes;
};

TEST_F(CommonDialogs, TheCustomColoursStartAsAGreyRampFrom241To31)
{
    const vlm::CustomColors &colors = modColor::customColors();
    for (int n = 1; n <= 16; ++n) {
        // n = 1 gives 255 − 14 = 241 and n = 16 gives 255 − 224 = 31.
        const int grey = 255 - 14 * n;
        EXPECT_EQ(colors[size_t(n - 1)], rgb(grey, grey, grey)) << n;
    }
    EXPECT_EQ(colors.front(), rgb(241, 241, 241));
    EXPECT_EQ(colors.back(), rgb(31, 31, 31));

    modColor::showColorDialog(nullptr, rgb(10, 20, 30));
    // The scripted chooser records the custom colours shown at each opening; one opening shows the
    // whole ramp.
    ASSERT_EQ(vlm::test::colorChooser().customColorsShown().size(), 1u);
    EXPECT_EQ(vlm::test::colorChooser().customColorsShown()[0], colors);
}

TEST_F(CommonDialogs, ASystemColourOpensOnBlueAndAnswersAreKeptFromTheKeyColour)
{
    struct Case {
        vlm::Color initial;
        std::optional<vlm::Color> answer;
        vlm::Color opensOn;
        vlm::Color result;
    };
    // 0x8000000F and 0xFFFFFFFF both open on blue, while 0x00FFFFFF is plain white and opens as
    // itself. An answer equal to the key colour rgb(0, 1, 0) comes back as the substitute rgb(1,
    // 1, 0), as getNonTransparentColor gives at 24 bits.
    const Case cases[] = {
        {0x8000000Fu, std::nullopt, rgb(0, 0, 255), rgb(0, 0, 255)}, // a system colour, cancelled
        {0xFFFFFFFFu, rgb(9, 9, 9), rgb(0, 0, 255), rgb(9, 9, 9)},
        {0x00FFFFFFu, std::nullopt, vlm::White, vlm::White},      // white is no system colour
        {rgb(1, 2, 3), rgb(0, 1, 0), rgb(1, 2, 3), rgb(1, 1, 0)}, // the key colour chosen
    };
    for (const Case &c : cases) {
        // The chooser is shared: clear what the last case recorded before scripting this answer.
        vlm::test::colorChooser().clear();
        vlm::test::colorChooser().answer(c.answer);
        EXPECT_EQ(modColor::showColorDialog(nullptr, c.initial), c.result) << std::hex << c.initial;
        EXPECT_EQ(vlm::test::colorChooser().shown(), std::vector<vlm::Color>{c.opensOn});
    }
}

TEST_F(CommonDialogs, QtsColourDialogKeepsAChangedCustomColourAfterOkOnly)
{
    // Routes the colour dialog to the real QColorDialog, so each handler below acts on it as a
    // user would.
    fakes.install(vlm::services::colorChooser, &vlm::systemColorChooser());
    const vlm::CustomColors ramp = modColor::customColors();

    // Cancel: the colour added goes, in the program's set and in Qt's.
    const vlm::Color cancelled = vlm::test::onModalDialog(
        [&](QDialog &dialog) {
            // onModalDialog runs this handler on the dialog that the second function opens and
            // returns that function's result.
            auto &colors = static_cast<QColorDialog &>(dialog);
            EXPECT_EQ(QColorDialog::customColor(0), vlm::toQColor(ramp[0]));
            EXPECT_EQ(colors.currentColor(), QColor(0, 0, 255)); // a system colour opens on blue
            colors.setCurrentColor(QColor(200, 10, 10));
            ASSERT_NE(addToCustomColors(dialog), nullptr);
            addToCustomColors(dialog)->click();
            // Clicking writes the colour into Qt's slot 0 at once, so after Cancel both Qt's slot
            // and the program's set are checked for the old grey.
            EXPECT_NE(QColorDialog::customColor(0), vlm::toQColor(ramp[0]));
            dialog.reject();
        },
        [] { return modColor::showColorDialog(nullptr, 0x80000005u); });
    EXPECT_EQ(cancelled, rgb(0, 0, 255));
    EXPECT_EQ(modColor::customColors(), ramp);
    EXPECT_EQ(QColorDialog::customColor(0), vlm::toQColor(ramp[0]));

    // OK: the chosen colour, and the next dialog offers the changed set.
    const vlm::Color chosen = vlm::test::onModalDialog(
        [&](QDialog &dialog) {
            auto &colors = static_cast<QColorDialog &>(dialog);
            colors.setCurrentColor(QColor(10, 200, 10));
            addToCustomColors(dialog)->click();
            dialog.accept();
        },
        [] { return modColor::showColorDialog(nullptr, rgb(1, 2, 3)); });
    // OK returns the chosen colour and keeps the changed slot 0; the other fifteen greys stay as
    // they were.
    EXPECT_EQ(chosen, rgb(10, 200, 10));
    EXPECT_EQ(modColor::customColors()[0], rgb(10, 200, 10));
    for (size_t i = 1; i < ramp.size(); ++i)
        EXPECT_EQ(modColor::customColors()[i], ramp[i]) << i;

    vlm::test::onModalDialog(
        [&](QDialog &dialog) {
            // The next dialog opens with the green in slot 0.
            EXPECT_EQ(QColorDialog::customColor(0), QColor(10, 200, 10));
            dialog.reject();
        },
        [] { return modColor::showColorDialog(nullptr, rgb(1, 2, 3)); });
}

TEST_F(CommonDialogs, QtsFolderBrowserStartsInTheFolderAndTakesTheChosenOne)
{
    // With no scripted browser installed, folderBrowser() shows Qt's file dialog, which the
    // handlers cast to.
    fakes.install(vlm::services::folderBrowser, nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("docs"));
    const QString chosen = vlm::test::onModalDialog(
        [&](QDialog &dialog) {
            auto &browser = static_cast<QFileDialog &>(dialog);
            EXPECT_EQ(browser.windowTitle(), "Choose a folder");
            EXPECT_EQ(QDir::cleanPath(browser.directory().absolutePath()), QDir::cleanPath(dir.path()));
            browser.selectFile(dir.filePath("docs"));
            dialog.accept();
        },
        [&] { return vlm::folderBrowser().browseForFolder(dir.path(), nullptr, "Choose a folder"); });
    // Accepting returns the chosen folder's path; cancelling returns an empty string.
    EXPECT_EQ(chosen, dir.filePath("docs"));

    const QString cancelled = vlm::test::onModalDialog(
        [](QDialog &dialog) { dialog.reject(); },
        [&] { return vlm::folderBrowser().browseForFolder(dir.path(), nullptr, "x"); });
    EXPECT_EQ(cancelled, "");

    vlm::test::onModalDialog(
        [](QDialog &dialog) {
            // With no start folder the browser opens in the home folder.
            EXPECT_EQ(QDir::cleanPath(static_cast<QFileDialog &>(dialog).directory().absolutePath()),
                      QDir::cleanPath(QDir::homePath())); // no start folder: the home folder
            dialog.reject();
        },
        [] { return vlm::folderBrowser().browseForFolder(QString(), nullptr, "x"); });
}

} // namespace
