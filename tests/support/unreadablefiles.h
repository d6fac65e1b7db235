#pragma once
// Entries that no whole-file read takes, made in a folder of the test's: a
// FIFO that no one writes (a read would wait for ever), a link to a device
// that never ends, a folder, and a sparse file one byte larger than the
// budget (it takes no room on the disk); each with what the read says of it.

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vlm::test {

struct UnreadableFile {
    QString path;
    QString failure;
};

// The four entries, named "fifo", "zero", "folder" and "huge" with the
// extension (".bmp"); an empty list, the test failed, when one cannot be made.
inline QList<UnreadableFile> makeUnreadableFiles(const QString &folder, const QString &extension,
                                                 qint64 budget)
{
    const auto at = [&](const char *name) { return QDir(folder).filePath(QLatin1String(name) + extension); };
    QFile sparse(at("huge"));
    const bool made = ::mkfifo(QFile::encodeName(at("fifo")).constData(), 0600) == 0
                      && QFile::link(QStringLiteral("/dev/zero"), at("zero")) && QDir().mkpath(at("folder"))
                      && sparse.open(QIODevice::WriteOnly) && sparse.resize(budget + 1);
    EXPECT_TRUE(made) << "the unreadable files could not be made in " << folder.toStdString();
    if (!made)
        return {};
    return {{at("fifo"), QStringLiteral("It is not a regular file.")},
            {at("zero"), QStringLiteral("It is not a regular file.")},
            {at("folder"), QStringLiteral("It is a folder, not a file.")},
            {at("huge"), QStringLiteral("It is larger than %1 bytes.").arg(budget)}};
}

} // namespace vlm::test
