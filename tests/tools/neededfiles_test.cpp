// A test binary copied away from the files it needs stops before its first
// test and names what is missing.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(NeededFiles, ATestBinaryCopiedAwayFromThemStopsAtOnceAndSaysWhichIsMissing)
{
    const QString built = QCoreApplication::applicationDirPath();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString binary = folder.filePath(QStringLiteral("test_document"));
    ASSERT_TRUE(QFile::copy(built + QStringLiteral("/test_document"), binary));
    struct Step {
        QString besideIt; // copied beside the binary before it runs
        QString reason;
    };
    const Step steps[] = {
        {{}, folder.filePath(QStringLiteral("libvlmimg.so")) + QStringLiteral(" cannot be loaded")},
        {QStringLiteral("libvlmimg.so"),
         folder.filePath(QStringLiteral("templates/vlml.vdb")) + QStringLiteral(" cannot be read")},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.reason.toStdString());
        if (!step.besideIt.isEmpty()) {
            ASSERT_TRUE(QFile::copy(built + u'/' + step.besideIt, folder.filePath(step.besideIt)));
        }
        QProcess run;
        run.start(binary, {});
        ASSERT_TRUE(run.waitForFinished(60000));
        const QString output =
            QString::fromLocal8Bit(run.readAllStandardOutput() + run.readAllStandardError());
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), 1);
        EXPECT_TRUE(output.contains(step.reason)) << output.toStdString();
        EXPECT_FALSE(output.contains(QStringLiteral("[ RUN"))) << "no test ran";
    }

    // With both beside it the binary gets as far as its tests.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("templates")));
    ASSERT_TRUE(QFile::copy(built + QStringLiteral("/templates/vlml.vdb"),
                            folder.filePath(QStringLiteral("templates/vlml.vdb"))));
    QProcess listed;
    listed.start(binary, {QStringLiteral("--gtest_filter=Catalogue.TheShippedCatalogue*")});
    ASSERT_TRUE(listed.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(listed.readAllStandardOutput());
    EXPECT_EQ(listed.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

} // namespace
