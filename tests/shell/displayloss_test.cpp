// The program ended from outside while it shows a document: on an X
// display of its own (a private Xvfb) that goes away under the running
// window, as when the user's session ends, and by SIGINT or SIGTERM. It
// ends without a crash or a question, its temp folder is gone and the
// document it showed is as it was.

#include "tests/support/documentfile.h"
#include "tests/support/fakeservices.h"
#include "tests/support/programobjects.h"
#include "tests/support/within.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

using vlm::test::within;

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program's own folders in its temp folder.
QStringList leasesOf(qint64 pid)
{
    const QDir temp(QCoreApplication::applicationDirPath() + QStringLiteral("/temp"));
    return temp.entryList({QStringLiteral("run%1-*").arg(pid)}, QDir::Dirs | QDir::NoDotAndDotDot);
}

// True once the program's temp folder holds the working file of an open
// document's data source: its load has opened the document.
bool openedDocument(qint64 pid)
{
    const QStringList leases = leasesOf(pid);
    return leases.size() == 1
           && !QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/temp/") + leases.front())
                   .entryList({QStringLiteral("tempDB*")}, QDir::Files)
                   .isEmpty();
}

class DisplayLoss : public ::testing::Test {
protected:
    // The sample document written into the test's folder; its path, or ""
    // when it could not be written.
    QString writeCard()
    {
        vlm::test::registerProgramObjectsFor(fakes);
        const QString card = folder.filePath(QStringLiteral("card.vlm"));
        written = vlm::test::documentFileText(vlm::test::sampleDocument());
        QFile file(card);
        return file.open(QIODevice::WriteOnly) && file.write(written) == written.size() ? card : QString();
    }
    void TearDown() override
    {
        for (QProcess *process : {&program, &display})
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished();
            }
    }

    // A new X display; its name, or "" when it did not start.
    QString startDisplay()
    {
        // Xvfb writes the number of the display it chose on its standard
        // output once it takes clients.
        display.start(QStandardPaths::findExecutable(QStringLiteral("Xvfb")),
                      {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        QByteArray number;
        within(15000, [&] {
            display.waitForReadyRead(50);
            number += display.readAllStandardOutput();
            return number.endsWith('\n');
        });
        return number.endsWith('\n') ? QStringLiteral(":") + QString::fromLatin1(number.trimmed())
                                     : QString();
    }

    // True once the display shows a window whose name starts with the text.
    bool showsWindow(const QString &name, const QString &where) const
    {
        QProcess list;
        list.start(QStandardPaths::findExecutable(QStringLiteral("xwininfo")),
                   {"-display", where, "-root", "-tree"});
        list.waitForFinished(5000);
        return QString::fromLocal8Bit(list.readAllStandardOutput()).contains(QLatin1Char('"') + name);
    }

    // The program started in the environment with the card, once its load
    // has opened the document: its process id, or 0 when it did not get
    // there (a failure of the test).
    qint64 startProgram(const QProcessEnvironment &environment, const QString &card)
    {
        program.setProcessEnvironment(environment);
        program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/vellumo"), {card});
        if (!program.waitForStarted())
            return 0;
        const qint64 pid = program.processId();
        if (!within(60000, [&] { return openedDocument(pid); })) {
            ADD_FAILURE() << "the document did not open: " << program.readAllStandardError().toStdString();
            return 0;
        }
        return pid;
    }

    // Once the program ended by itself: nothing of it left in temp, and
    // the card as it was. Answers what it wrote on its error output.
    QString endedLeavingNothing(qint64 pid, const QString &card)
    {
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << errors.toStdString();
        EXPECT_TRUE(leasesOf(pid).isEmpty()) << leasesOf(pid).join(' ').toStdString();
        EXPECT_TRUE(bytesOf(card) == written) << "the document changed";
        return errors;
    }

    vlm::test::FakeServices fakes;
    QTemporaryDir folder;
    QByteArray written; // the card's bytes
    QProcess display;
    QProcess program;
};

TEST_F(DisplayLoss, TheProgramEndsWithoutACrashWithNothingLeftInTemp)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) << "scripts/install-deps";
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
        << "scripts/install-deps";
    const QString card = writeCard();
    ASSERT_FALSE(card.isEmpty());

    const QString where = startDisplay();
    ASSERT_FALSE(where.isEmpty()) << display.readAllStandardError().toStdString();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), where);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The main window's load opens the document, then the window shows.
    const qint64 pid = startProgram(environment, card);
    ASSERT_NE(pid, 0);
    EXPECT_TRUE(within(10000, [&] { return showsWindow(QStringLiteral("Vellumo"), where); }));
    QThread::msleep(1000); // its first activation
    display.terminate();
    ASSERT_TRUE(display.waitForFinished(10000));

    ASSERT_TRUE(program.waitForFinished(30000)) << "the program did not end without its display";
    const QString errors = endedLeavingNothing(pid, card);
    EXPECT_NE(program.exitCode(), 134) << errors.toStdString();
    EXPECT_NE(program.exitCode(), 139) << errors.toStdString();
}

// SIGINT and SIGTERM end the program as File, Exit does, without its
// questions: over its tip of the day, which the start shows.
TEST_F(DisplayLoss, AStopSignalEndsTheProgramAsExitDoesWithNothingLeftInTemp)
{
    const QString card = writeCard();
    ASSERT_FALSE(card.isEmpty());
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const qint64 pid = startProgram(environment, card);
        ASSERT_NE(pid, 0);
        QThread::msleep(1000); // its first activation
        ASSERT_EQ(::kill(pid_t(pid), signal), 0);
        ASSERT_TRUE(program.waitForFinished(30000)) << "the program did not end on the signal";
        const QString errors = endedLeavingNothing(pid, card);
        EXPECT_EQ(program.exitCode(), 0) << errors.toStdString();
    }
}

} // namespace
