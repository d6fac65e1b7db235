// The placing tool refuses a database path that is a FIFO or a device (made
// with /dev/full's numbers): it ends at once with status 1 and the reason,
// and what is there stays as it was.

#include "tests/support/specialfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

TEST(VlmPlace, ADatabasePathThatIsAFifoOrADeviceIsLeftAsItWas)
{
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("people.fifo"));
    const QString device = folder.filePath(QStringLiteral("people.device"));
    ASSERT_TRUE(vlm::test::makeFifo(fifo));
    const std::optional<QString> noDevice = vlm::test::makeFullDevice(device);
    QStringList targets{fifo};
    if (!noDevice)
        targets.append(device);
    for (const QString &target : targets) {
        SCOPED_TRACE(target.toStdString());
        QProcess tool;
        tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/vlmplace"),
                   {folder.filePath(QStringLiteral("card.vlm")), target});
        ASSERT_TRUE(tool.waitForFinished(60000));
        EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(tool.exitCode(), 1);
        const QString said = QString::fromLocal8Bit(tool.readAllStandardError());
        EXPECT_TRUE(said.contains(target + QStringLiteral("' is a device or a pipe, not a regular file")))
            << said.toStdString();
        EXPECT_TRUE(target == fifo ? vlm::test::isFifo(target) : vlm::test::isFullDevice(target));
        EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("card.vlm"))));
    }
    if (noDevice)
        GTEST_SKIP() << "the device case: " << noDevice->toStdString();
}
