#pragma once
// Running the render tool built beside the tests: its status and what it
// wrote on its error output.

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace vlm::test {

struct ToolRun {
    int status; // -1 when the tool did not end by itself
    QString errors;
    qint64 pid;
};

inline ToolRun vlmrender(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/vlmrender"), arguments);
    const qint64 pid = tool.processId();
    EXPECT_TRUE(tool.waitForFinished(60000));
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromLocal8Bit(tool.readAllStandardError()), pid};
}

} // namespace vlm::test
