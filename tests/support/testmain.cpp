// Test entry: a headless QApplication with a pinned font, every message box
// and dialog service scripted, the user's settings in memory, then GoogleTest.
// A binary that lacks a file it needs beside it stops before its first test.
// Each test skipped is added, with why, to the file VLM_SKIPPED_LOG names
// (`make test` lists them after the run, where ctest would hide them).

#include "platform/accessibility.h"
#include "platform/services.h"
#include "tests/support/memorysettings.h"
#include "tests/support/neededfiles.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/scriptedmessages.h"

#include <QApplication>
#include <QFile>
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

// Appends one line a skipped test to the log: the binary, the test and
// the reason given, each line written whole so that binaries run at the
// same time do not mix their lines.
class LogSkips : public ::testing::EmptyTestEventListener {
public:
    explicit LogSkips(QString path)
        : path_(std::move(path))
    {
    }

private:
    void OnTestEnd(const ::testing::TestInfo &test) override
    {
        if (!test.result()->Skipped())
            return;
        QString reason;
        for (int i = 0; i < test.result()->total_part_count(); ++i) {
            const ::testing::TestPartResult &part = test.result()->GetTestPartResult(i);
            if (part.skipped())
                reason = QString::fromUtf8(part.message()).simplified();
        }
        QFile log(path_);
        if (!log.open(QIODevice::Append | QIODevice::Unbuffered))
            return;
        log.write(QStringLiteral("%1 %2.%3: %4\n")
                      .arg(QApplication::applicationName(), QString::fromUtf8(test.test_suite_name()),
                           QString::fromUtf8(test.name()), reason)
                      .toUtf8());
    }

    QString path_;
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
    if (const QString skipped = qEnvironmentVariable("VLM_SKIPPED_LOG"); !skipped.isEmpty())
        ::testing::UnitTest::GetInstance()->listeners().Append(new LogSkips(skipped));
    return RUN_ALL_TESTS();
}
