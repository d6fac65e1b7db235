#pragma once
// Running the render tool built beside the tests: its status and what it
// wrote on its error output.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace vlm::test {

struct ToolRun {
    int status; // -1 when the tool did not end by itself
    QString errors;
    qint64 pid;
};

// The render tool where any user may run it: the build's own when every
// folder above it lets others through, else a copy, made once, of the tool
// and what it loads beside itself (a build under root's home is closed to
// others).
inline QString toolAnyUserRuns()
{
    const QString built = QCoreApplication::applicationDirPath();
    bool open = true;
    for (QDir up(built); open && !up.isRoot(); up.cdUp())
        open = QFile::permissions(up.path()).testFlag(QFileDevice::ExeOther);
    if (open)
        return built + QStringLiteral("/vlmrender");
    static QTemporaryDir copy(QDir::tempPath() + QStringLiteral("/vlmrender-XXXXXX"));
    const QString tool = copy.path() + QStringLiteral("/vlmrender");
    if (!QFile::exists(tool)) {
        QDir().mkpath(copy.path() + QStringLiteral("/templates"));
        for (const char *name : {"libvlmimg.so", "templates/vlml.vdb", "vlmrender"})
            EXPECT_TRUE(QFile::copy(built + QLatin1Char('/') + QLatin1String(name),
                                    copy.path() + QLatin1Char('/') + QLatin1String(name)))
                << name;
        const QFile::Permissions others =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
        for (const QString &folder : {copy.path(), copy.path() + QStringLiteral("/templates")})
            QFile::setPermissions(folder, others);
    }
    return tool;
}

// The tool with the arguments, in the environment given (the test's own by
// default), as the user "nobody" when asked and the tests run as root (so
// that the permissions of files count for it: setpriv drops every right).
inline ToolRun vlmrender(const QStringList &arguments,
                         const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
                         bool asNobody = false)
{
    QProcess tool;
    tool.setProcessEnvironment(environment);
    if (asNobody && ::geteuid() == 0)
        tool.start(QStringLiteral("setpriv"),
                   QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                               QStringLiteral("--clear-groups"), QStringLiteral("--"), toolAnyUserRuns()}
                       + arguments);
    else
        tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/vlmrender"), arguments);
    const qint64 pid = tool.processId();
    EXPECT_TRUE(tool.waitForFinished(60000));
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromLocal8Bit(tool.readAllStandardError()), pid};
}

} // namespace vlm::test
