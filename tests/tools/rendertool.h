#pragma once
// Running the render tool built beside the tests: its status and what it
// wrote on its error output.

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <unistd.h>

namespace vlm::test {

struct ToolRun {
    int status; // -1 when the tool did not end by itself
    QString errors;
    qint64 pid;
};

// The tool with the arguments, in the environment given (the test's own by
// default), as the user "nobody" when asked and the tests run as root (so
// that the permissions of files count for it: setpriv drops every right).
inline ToolRun vlmrender(const QStringList &arguments,
                         const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
                         bool asNobody = false)
{
    QProcess tool;
    tool.setProcessEnvironment(environment);
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/vlmrender");
    if (asNobody && ::geteuid() == 0)
        tool.start(QStringLiteral("setpriv"),
                   QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                               QStringLiteral("--clear-groups"), QStringLiteral("--"), program}
                       + arguments);
    else
        tool.start(program, arguments);
    const qint64 pid = tool.processId();
    EXPECT_TRUE(tool.waitForFinished(60000));
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromLocal8Bit(tool.readAllStandardError()), pid};
}

} // namespace vlm::test
