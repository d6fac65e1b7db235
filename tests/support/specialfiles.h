#pragma once
// Files that are no regular file, made in a test's own folder: a FIFO, and
// a character device with the numbers of /dev/full (which needs the right
// to make devices; a test without it skips, saying why). Each can be asked
// afterwards whether it is still what was made there.

#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <optional>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace vlm::test {

// The numbers of /dev/full on Linux.
inline const dev_t FullDevice = makedev(1, 7);

// Makes the FIFO; false when it cannot be made.
inline bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// Makes the character device; why it could not be made, else nothing.
inline std::optional<QString> makeFullDevice(const QString &path)
{
    if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, FullDevice) == 0)
        return std::nullopt;
    return QStringLiteral("no device can be made here (%1)")
        .arg(QString::fromLocal8Bit(std::strerror(errno)));
}

// Whether the path names, without following a link, a FIFO, or the
// character device that makeFullDevice makes.
inline bool isFifo(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}
inline bool isFullDevice(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode)
           && st.st_rdev == FullDevice;
}

} // namespace vlm::test
