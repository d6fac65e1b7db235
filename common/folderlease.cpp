#include "common/folderlease.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vlm {
namespace {

const QString kLockSuffix = QStringLiteral(".lock");

bool isLeaseName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^run[0-9]+-[0-9a-f]{8}$"));
    return pattern.match(name).hasMatch();
}

// Takes the lock without waiting. Succeeds only when the descriptor still
// is the file at the path: a sweep may have removed the file in between.
bool lockIsOurs(int fd, const QByteArray &path)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return false;
    struct stat held, named;
    return ::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0
        && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// Removes a leased folder and its lock file when nobody holds the lock.
void removeIfAbandoned(const QString &folder)
{
    const QByteArray lockPath = QFile::encodeName(folder + kLockSuffix);
    const int fd = ::open(lockPath.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        // No lock file at all: nobody can hold it (a holder locks before it
        // makes its folder, and its lock file stays while it runs).
        if (errno == ENOENT)
            QDir(folder).removeRecursively();
        return;
    }
    if (lockIsOurs(fd, lockPath)) {
        QDir(folder).removeRecursively();
        ::unlink(lockPath.constData());
    }
    ::close(fd);
}

} // namespace

FolderLease::FolderLease(const QString &root) : root_(root)
{
    if (!QDir().mkpath(root))
        return;
    const QString stem = QDir(root).filePath(QStringLiteral("run%1-").arg(QCoreApplication::applicationPid()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString folder = stem
            + QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const QByteArray lockPath = QFile::encodeName(folder + kLockSuffix);
        const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return;
        }
        if (!lockIsOurs(fd, lockPath)) {
            ::close(fd);
            continue;
        }
        if (!QDir().mkdir(folder)) {
            ::unlink(lockPath.constData());
            ::close(fd);
            return;
        }
        path_ = folder;
        lock_ = fd;
        return;
    }
}

FolderLease::~FolderLease()
{
    if (lock_ >= 0)
        ::close(lock_);
}

void FolderLease::removeAbandoned(const QString &root)
{
    const QDir dir(root);
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        if (isLeaseName(name))
            removeIfAbandoned(dir.filePath(name));
    // Lock files without their folder: a holder that ended between taking its
    // lock and making its folder.
    for (const QString &name : dir.entryList({QStringLiteral("run*") + kLockSuffix}, QDir::Files | QDir::Hidden)) {
        const QString folder = dir.filePath(name.chopped(kLockSuffix.size()));
        if (isLeaseName(QFileInfo(folder).fileName()) && !QFileInfo::exists(folder))
            removeIfAbandoned(folder);
    }
}

} // namespace vlm
