// Test entry: a headless QApplication with a pinned font, every message box
// and dialog service scripted, the user's settings in memory, then GoogleTest.
// A binary that lacks a file it needs beside it stops before its first test.

#include "platform/accessibility.h"
#include "platform/services.h"
#include "tests/support/memorysettings.h"
#include "tests/support/neededfiles.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/scriptedmessages.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Each test starts with no recorded boxes or dialogs and no pending answers.
class ResetMessages : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override
    {
        vlm::test::messages().clear();
        vlm::test::colorChooser().clear();
        vlm::test::fileDialogs().clear();
        vlm::test::pictureChooser().clear();
        vlm::test::printerSetup().clear();
        vlm::test::help().clear();
        vlm::test::storedSettings().clear();
    }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QString missing = vlm::test::missingNeededFile(vlm::test::neededFiles);
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(QApplication::applicationName()), qPrintable(missing));
        return 1;
    }
    const int id =
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    if (id >= 0)
        QApplication::setFont(QFont(QFontDatabase::applicationFontFamilies(id).value(0), 9));
    vlm::installAccessibleInterfaces();
    vlm::services::messageService.install(&vlm::test::messages());
    vlm::services::colorChooser.install(&vlm::test::colorChooser());
    vlm::services::fileDialogs.install(&vlm::test::fileDialogs());
    vlm::services::pictureChooser.install(&vlm::test::pictureChooser());
    vlm::services::printerSetup.install(&vlm::test::printerSetup());
    vlm::services::helpService.install(&vlm::test::help());
    vlm::services::userSettings.install(&vlm::test::storedSettings());

    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetMessages);
    return RUN_ALL_TESTS();
}
