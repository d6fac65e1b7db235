#include "common/folderlease.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vlm {
namespace {

const QByteArray kLockSuffix = QByteArrayLiteral(".lock");

bool isLeaseName(const QByteArray &name)
{
    static const QRegularExpression pattern(QStringLiteral("^run[0-9]+-[0-9a-f]{8}$"));
    return pattern.match(QString::fromLatin1(name)).hasMatch();
}

// A descriptor closed when it goes out of scope.
struct Descriptor {
    int fd = -1;
    explicit Descriptor(int f)
        : fd(f)
    {
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The root folder itself, opened as a folder.
int openFolder(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// What the entry of the folder is, links not followed; 0 when there is none.
mode_t entryType(int folder, const QByteArray &name)
{
    struct stat st;
    return ::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// Takes the lock without waiting. Succeeds only when the descriptor still
// is the file of that name in the folder: a sweep may have removed the file
// in between.
bool lockIsOurs(int fd, int folder, const QByteArray &name)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return false;
    struct stat held, named;
    return ::fstat(fd, &held) == 0 && ::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0
           && S_ISREG(named.st_mode) && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// Removes a real folder inside the parent with everything in it. Every step
// goes through descriptors opened without following links, so a link (the
// folder itself or anything inside) is removed as an entry and nothing
// outside the folder is ever touched.
void removeTree(int parent, const QByteArray &name)
{
    const int fd = ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray child(entry->d_name);
        if (child == "." || child == "..")
            continue;
        if (entryType(fd, child) == S_IFDIR)
            removeTree(fd, child);
        else
            ::unlinkat(fd, child.constData(), 0);
    }
    ::closedir(dir);
    ::unlinkat(parent, name.constData(), AT_REMOVEDIR);
}

// Removes a leased folder of the root and its lock file when nobody holds
// the lock. An entry of a lease's name that is no real folder stays.
void removeIfAbandoned(int root, const QByteArray &folder)
{
    const QByteArray lockName = folder + kLockSuffix;
    const Descriptor lock(::openat(root, lockName.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    const int openError = errno;
    const bool realFolder = entryType(root, folder) == S_IFDIR;
    if (lock.fd < 0) {
        // No lock file at all: nobody can hold it (a holder locks before it
        // makes its folder, and its lock file stays while it runs).
        if (openError == ENOENT && realFolder)
            removeTree(root, folder);
        return;
    }
    if (!lockIsOurs(lock.fd, root, lockName))
        return;
    if (realFolder)
        removeTree(root, folder);
    ::unlinkat(root, lockName.constData(), 0);
}

} // namespace

bool FolderLease::makePrivateFolder(const QString &path)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    if (::mkdir(QFile::encodeName(path).constData(), 0700) == 0)
        return true;
    return errno == EEXIST && info.isDir();
}

FolderLease::FolderLease(const QString &root)
    : root_(root)
{
    if (!makePrivateFolder(root))
        return;
    const Descriptor folder(openFolder(root));
    if (folder.fd < 0)
        return;
    const QByteArray stem = "run" + QByteArray::number(QCoreApplication::applicationPid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name =
            stem + QByteArray::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, '0');
        const QByteArray lockName = name + kLockSuffix;
        const int fd = ::openat(folder.fd, lockName.constData(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return;
        }
        if (!lockIsOurs(fd, folder.fd, lockName)) {
            ::close(fd);
            continue;
        }
        if (::mkdirat(folder.fd, name.constData(), 0700) != 0) {
            ::unlinkat(folder.fd, lockName.constData(), 0);
            ::close(fd);
            return;
        }
        path_ = QDir(root).filePath(QFile::decodeName(name));
        lock_ = fd;
        return;
    }
}

FolderLease::~FolderLease()
{
    if (lock_ < 0)
        return;
    // The folder goes while the lock is held, so that no sweep of another
    // program can take the lock of a folder half removed.
    const Descriptor folder(openFolder(root_));
    if (folder.fd >= 0) {
        const QByteArray name = QFile::encodeName(QFileInfo(path_).fileName());
        removeTree(folder.fd, name);
        ::unlinkat(folder.fd, (name + kLockSuffix).constData(), 0);
    }
    ::close(lock_);
}

void FolderLease::removeAbandoned(const QString &root)
{
    DIR *dir = ::opendir(QFile::encodeName(root).constData());
    if (!dir)
        return;
    const int folder = ::dirfd(dir);
    QList<QByteArray> folders;
    QList<QByteArray> locks;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (isLeaseName(name))
            folders.append(name);
        else if (name.endsWith(kLockSuffix) && isLeaseName(name.chopped(kLockSuffix.size())))
            locks.append(name.chopped(kLockSuffix.size()));
    }
    for (const QByteArray &name : folders)
        removeIfAbandoned(folder, name);
    // Lock files without their folder: a holder that ended between taking its
    // lock and making its folder.
    for (const QByteArray &name : locks)
        if (entryType(folder, name) == 0)
            removeIfAbandoned(folder, name);
    ::closedir(dir);
}

} // namespace vlm
