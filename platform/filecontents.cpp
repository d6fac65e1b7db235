#include "platform/filecontents.h"

#include "platform/services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vlm {
namespace {

// Closes the descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {
    }
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::optional<QByteArray> refuse(QString *failure, const QString &reason)
{
    if (failure)
        *failure = reason;
    return std::nullopt;
}

// The bytes a write may still add to the file at the path; -1 for no limit.
qint64 spaceLeft(const QString &path)
{
    const auto &limit = services::diskSpaceLeft.current();
    return limit ? std::max<qint64>(0, limit(path)) : -1;
}

// Writes every byte; the error number of the failure, else 0.
int writeAll(int fd, QByteArrayView bytes, qint64 allowed)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        qint64 chunk = bytes.size() - done;
        if (allowed >= 0) {
            if (done >= allowed)
                return ENOSPC;
            chunk = std::min(chunk, allowed - done);
        }
        const ssize_t written = ::write(fd, bytes.data() + done, size_t(chunk));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return ENOSPC;
        done += written;
    }
    return 0;
}

// The permissions of a new file under the process's mask, as the system
// tells it ("Umask:" in /proc/self/status): asking umask() would set the
// mask for a moment, and a file that another thread made in that moment
// would take the wrong permissions. Without the line the mask is taken as
// the strictest (077), so that no file grants more than the user meant.
mode_t newFileMode()
{
    unsigned mask = 077;
    if (std::FILE *status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "Umask: %o", &mask) == 1)
                break;
        std::fclose(status);
    }
    return 0666 & ~mode_t(mask & 0777);
}

} // namespace

QString describeFileError(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("There is not enough space on the disk.");
    case ENAMETOOLONG: return QStringLiteral("The file name is too long.");
    case EISDIR: return QStringLiteral("It is a folder, not a file.");
    default: return QString::fromLocal8Bit(std::strerror(error));
    }
}

std::optional<QString> undecodableName(const QString &path)
{
    struct stat st;
    if (!path.contains(QChar::ReplacementCharacter) || ::lstat(QFile::encodeName(path).constData(), &st) == 0
        || errno != ENOENT)
        return std::nullopt;
    return QStringLiteral("Its name holds bytes that are not UTF-8 text (shown as %1), so it cannot be "
                          "opened under that name. Give the file a new name.")
        .arg(QString(QChar::ReplacementCharacter));
}

namespace {

std::optional<FileStamp> stampOf(const QString &path, bool contentOnly)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    const auto nanoseconds = [](const timespec &t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    const qint64 written = nanoseconds(st.st_mtim);
    return FileStamp{quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
                     contentOnly ? written : std::max(written, nanoseconds(st.st_ctim))};
}

} // namespace

std::optional<FileStamp> fileStamp(const QString &path)
{
    return stampOf(path, false);
}

std::optional<FileStamp> contentStamp(const QString &path)
{
    return stampOf(path, true);
}

bool isSameFile(const QString &first, const QString &second)
{
    const std::optional<FileStamp> one = fileStamp(first);
    const std::optional<FileStamp> other = fileStamp(second);
    if (one && other)
        return one->device == other->device && one->inode == other->inode;
    return QDir::cleanPath(QFileInfo(first).absoluteFilePath())
           == QDir::cleanPath(QFileInfo(second).absoluteFilePath());
}

std::optional<QByteArray> readWholeFile(const QString &path, qint64 budget, QString *failure)
{
    // Not blocking: opening a FIFO would wait for a writer.
    Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        const int error = errno;
        return refuse(failure, undecodableName(path).value_or(describeFileError(error)));
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        return refuse(failure, describeFileError(errno));
    if (S_ISDIR(st.st_mode))
        return refuse(failure, describeFileError(EISDIR));
    if (!S_ISREG(st.st_mode))
        return refuse(failure, QStringLiteral("It is not a regular file."));
    if (st.st_size > budget)
        return refuse(failure, QStringLiteral("It is larger than %1 bytes.").arg(budget));
    // One byte more than the budget tells a file that grew meanwhile.
    QByteArray bytes(qsizetype(std::min<qint64>(budget, st.st_size) + 1), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd.get(), bytes.data() + done, size_t(bytes.size() - done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return refuse(failure, describeFileError(errno));
        }
        if (got == 0)
            break;
        done += got;
    }
    if (done > budget)
        return refuse(failure, QStringLiteral("It is larger than %1 bytes.").arg(budget));
    bytes.truncate(done);
    return bytes;
}

std::optional<QString> replaceWholeFile(const QString &path, QByteArrayView bytes)
{
    WholeFileWriter file(path);
    file.write(bytes);
    return file.commit();
}

namespace {

// Small writes are gathered up to this many bytes.
constexpr qsizetype PendingBytes = 64 * 1024;

// The new files beside their targets: "." then "vlm" and six characters.
constexpr char PartialPrefix[] = ".vlm";
constexpr int PartialNameLength = 10;

// A new file of the folder ("" or ending in "/"), locked (flock) before it
// has its name where the file system makes unnamed files, else at once:
// the lock lasts as long as its writer's process, which tells the partial
// files of running writers from those of writers that are gone. Its
// descriptor, the name in `name`; -1 on a failure, errno set.
int makeLockedPartial(const QByteArray &folder, QByteArray &name)
{
    const int unnamed =
        ::open(folder.isEmpty() ? "." : folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (unnamed >= 0) {
        ::flock(unnamed, LOCK_EX);
        static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(unnamed);
        for (int attempt = 0; attempt < 100; ++attempt) {
            name = folder + PartialPrefix;
            for (int i = int(std::strlen(PartialPrefix)); i < PartialNameLength; ++i)
                name += Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))];
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
                return unnamed;
            if (errno != EEXIST)
                break;
        }
        ::close(unnamed);
    }
    name = folder + PartialPrefix + "XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0)
        ::flock(fd, LOCK_EX);
    return fd;
}

// Removes the partial files of the folder that no running writer holds (a
// writer killed before it could remove its own): regular files of this
// user only, each checked to be still the file it locked.
void removeAbandonedPartials(const QByteArray &folder)
{
    DIR *entries = ::opendir(folder.isEmpty() ? "." : folder.constData());
    if (!entries)
        return;
    while (const dirent *entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        if (name.size() != PartialNameLength || !name.startsWith(PartialPrefix))
            continue;
        const QByteArray path = folder + name;
        const Descriptor fd(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat held;
        struct stat named;
        if (fd.get() < 0 || ::fstat(fd.get(), &held) != 0 || !S_ISREG(held.st_mode)
            || held.st_uid != ::geteuid() || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        if (::lstat(path.constData(), &named) == 0 && named.st_dev == held.st_dev
            && named.st_ino == held.st_ino)
            ::unlink(path.constData());
    }
    ::closedir(entries);
}

} // namespace

WholeFileWriter::WholeFileWriter(const QString &path)
{
    const QFileInfo named(path);
    target_ = QFile::encodeName(named.isSymLink() && named.exists() ? named.canonicalFilePath() : path);
    mode_ = newFileMode();
    struct stat st;
    if (::stat(target_.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            fail(EISDIR);
            return;
        }
        if (!S_ISREG(st.st_mode)) {
            failure_ = QStringLiteral("It is not a regular file.");
            return;
        }
        mode_ = st.st_mode & 07777;
    }
    const qsizetype slash = target_.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray() : target_.left(slash + 1);
    removeAbandonedPartials(folder);
    fd_ = makeLockedPartial(folder, temporary_);
    if (fd_ < 0) {
        temporary_.clear();
        fail(errno);
        return;
    }
    allowed_ = spaceLeft(QFile::decodeName(target_));
}

WholeFileWriter::~WholeFileWriter()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!temporary_.isEmpty())
        ::unlink(temporary_.constData());
}

void WholeFileWriter::fail(int error)
{
    if (failure_.isEmpty())
        failure_ = describeFileError(error);
}

bool WholeFileWriter::writeNow(QByteArrayView bytes)
{
    if (!failure_.isEmpty() || fd_ < 0)
        return false;
    const int error = writeAll(fd_, bytes, allowed_);
    if (allowed_ >= 0)
        allowed_ = std::max<qint64>(0, allowed_ - bytes.size());
    if (error != 0)
        fail(error);
    return error == 0;
}

bool WholeFileWriter::flushPending()
{
    const bool written = writeNow(pending_);
    pending_.clear();
    return written;
}

bool WholeFileWriter::write(QByteArrayView bytes)
{
    if (!failure_.isEmpty() || fd_ < 0)
        return false;
    if (pending_.size() + bytes.size() < PendingBytes) {
        pending_.append(bytes);
        return true;
    }
    return flushPending() && writeNow(bytes);
}

std::optional<QString> WholeFileWriter::commit()
{
    if (flushPending()) {
        if (::fchmod(fd_, mode_) != 0 || ::fsync(fd_) != 0)
            fail(errno);
        const int closed = ::close(std::exchange(fd_, -1));
        if (closed != 0)
            fail(errno);
        if (failure_.isEmpty() && ::rename(temporary_.constData(), target_.constData()) != 0)
            fail(errno);
        if (failure_.isEmpty())
            temporary_.clear(); // it is the target now
    }
    if (failure_.isEmpty())
        return std::nullopt;
    return failure_;
}

} // namespace vlm
