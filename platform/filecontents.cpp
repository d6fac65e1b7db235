#include "platform/filecontents.h"

#include "platform/services.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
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
    // Closes it now; the error number of a failed close, else 0.
    int close()
    {
        const int result = ::close(std::exchange(fd_, -1));
        return result == 0 ? 0 : errno;
    }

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

// The permissions of a new file under the process's mask.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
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

std::optional<QByteArray> readWholeFile(const QString &path, qint64 budget, QString *failure)
{
    // Not blocking: opening a FIFO would wait for a writer.
    Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return refuse(failure, describeFileError(errno));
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
    const QFileInfo named(path);
    const QString target = named.isSymLink() && named.exists() ? named.canonicalFilePath() : path;
    const QByteArray targetName = QFile::encodeName(target);
    mode_t mode = newFileMode();
    struct stat st;
    if (::stat(targetName.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return describeFileError(EISDIR);
        if (!S_ISREG(st.st_mode))
            return QStringLiteral("It is not a regular file.");
        mode = st.st_mode & 07777;
    }
    const qsizetype slash = targetName.lastIndexOf('/');
    QByteArray temporary = (slash < 0 ? QByteArray() : targetName.left(slash + 1)) + ".vlmXXXXXX";
    Descriptor fd(::mkstemp(temporary.data()));
    if (fd.get() < 0)
        return describeFileError(errno);
    int error = writeAll(fd.get(), bytes, spaceLeft(target));
    if (error == 0 && ::fchmod(fd.get(), mode) != 0)
        error = errno;
    if (error == 0 && ::fsync(fd.get()) != 0)
        error = errno;
    if (const int closed = fd.close(); error == 0)
        error = closed;
    if (error == 0 && ::rename(temporary.constData(), targetName.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return describeFileError(error);
    }
    return std::nullopt;
}

} // namespace vlm
