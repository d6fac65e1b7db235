#include "platform/database.h"

#include "platform/databaseengine.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <optional>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Copying a database file: through SQLite's backup, under SQLite's own
// locking, so that a copy holds what a reader of the source sees (the
// records of a write-ahead log as well) and a target that another program
// holds open takes the new pages through its journal or log instead of
// having its file replaced under it.

namespace vlm {

using namespace DbErrorNumber;
using detail::fail;
using detail::failFileAccess;

namespace {

// Closes a file descriptor when it goes out of scope.
struct FileHandle {
    int fd = -1;
    ~FileHandle()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Whether the user may write the file. Root passes the system's test for
// any file, so a file that grants nobody write permission counts as
// read-only as well.
bool userMayWrite(const QByteArray &path, const struct stat &st)
{
    return ::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) == 0 && (st.st_mode & 0222) != 0;
}

// A copy being written lies beside its target as "<target>.partial-" and six
// characters, locked by the copy for as long as it writes.
const QByteArray PartialMark = QByteArrayLiteral(".partial-");
constexpr int PartialSuffixLength = 6; // the characters mkstemp fills in

// Whether the descriptor is the regular file of that name in the folder,
// links not followed.
bool isEntry(int fd, int folder, const QByteArray &name)
{
    struct stat held {
    }, named{};
    return ::fstat(fd, &held) == 0 && ::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0
           && S_ISREG(named.st_mode) && held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// A new partial copy of the target, created and locked; its path in
// `path`. -1 (errno set) when none can be made.
int createPartialCopy(const QByteArray &target, QByteArray &path)
{
    const QFileInfo info(QFile::decodeName(target));
    const FileHandle folder{
        ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (folder.fd < 0)
        return -1;
    const QByteArray stem = QFile::encodeName(info.fileName()) + PartialMark;
    for (int attempt = 0; attempt < 10; ++attempt) {
        path = target + PartialMark + QByteArray(PartialSuffixLength, 'X');
        const int fd = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        // A save of the same target may have taken it for stale in between.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0
            && isEntry(fd, folder.fd, stem + path.right(PartialSuffixLength)))
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// Removes the partial copies of the target that a save killed half-way
// left behind: those whose lock nobody holds. Copies that another save is
// writing, links and other files stay.
void removeStalePartialCopies(const QByteArray &target)
{
    const QFileInfo info(QFile::decodeName(target));
    DIR *dir = ::opendir(QFile::encodeName(info.absolutePath()).constData());
    if (!dir)
        return;
    const int folder = ::dirfd(dir);
    const QByteArray prefix = QFile::encodeName(info.fileName()) + PartialMark;
    QList<QByteArray> candidates;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.size() == prefix.size() + PartialSuffixLength && name.startsWith(prefix))
            candidates.append(name);
    }
    for (const QByteArray &name : candidates) {
        const FileHandle partial{
            ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
        if (partial.fd >= 0 && ::flock(partial.fd, LOCK_EX | LOCK_NB) == 0
            && isEntry(partial.fd, folder, name))
            ::unlinkat(folder, name.constData(), 0);
    }
    ::closedir(dir);
}

// Whether the file starts with the 16 bytes that every database file starts
// with. Read before anything else, so that a large file that is no database
// costs no more than its first bytes.
bool hasDatabaseHeader(int fd)
{
    static const char header[] = "SQLite format 3"; // with its NUL, 16 bytes
    char start[sizeof header];
    ssize_t got = 0;
    do {
        got = ::pread(fd, start, sizeof start, 0);
    } while (got < 0 && errno == EINTR);
    return got == ssize_t(sizeof start) && std::memcmp(start, header, sizeof start) == 0;
}

// A connection of the copy, closed when it goes out of scope. Its messages
// name the file as given: a partial copy by the target it becomes.
class CopyConnection {
public:
    CopyConnection(detail::DatabaseFileName file, int flags)
        : file_(std::move(file))
    {
        const int rc = sqlite3_open_v2(QFile::encodeName(file_.path).constData(), &db_, flags, nullptr);
        if (rc != SQLITE_OK)
            check(rc);
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, LockWaitMilliseconds);
    }
    ~CopyConnection() { sqlite3_close_v2(db_); }
    CopyConnection(const CopyConnection &) = delete;
    CopyConnection &operator=(const CopyConnection &) = delete;

    sqlite3 *handle() const { return db_; }
    void check(int rc) const
    {
        if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
            detail::failFromHandle(db_, rc, file_);
    }
    void execute(const char *sql) const { check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr)); }

    // How long a copy waits for another program's lock on either file.
    static constexpr int LockWaitMilliseconds = 5000;

private:
    sqlite3 *db_ = nullptr;
    detail::DatabaseFileName file_;
};

// Every page of the source into the target, in one transaction of the
// target: a copy that fails or is killed half-way leaves the target as it
// was. The source's busy handler is not asked by the backup, so a source
// that another program is writing is tried again until the wait is over.
void backUp(const CopyConnection &source, const CopyConnection &target)
{
    // The source's read lock first, waiting as long as its busy handler
    // does: a source that another program holds is named as the one
    // locked, not the target that the backup would blame.
    source.execute("BEGIN; SELECT count(*) FROM sqlite_schema");
    sqlite3_backup *backup = sqlite3_backup_init(target.handle(), "main", source.handle(), "main");
    if (!backup)
        target.check(sqlite3_errcode(target.handle()));
    int rc = SQLITE_OK;
    for (int waited = 0;; waited += 50) {
        rc = sqlite3_backup_step(backup, -1);
        if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || waited >= CopyConnection::LockWaitMilliseconds)
            break;
        sqlite3_sleep(50);
    }
    const int finished = sqlite3_backup_finish(backup);
    sqlite3_exec(source.handle(), "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_DONE)
        rc = finished;
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        // The failure is on the side whose handle holds it.
        if (sqlite3_errcode(source.handle()) != SQLITE_OK)
            source.check(sqlite3_errcode(source.handle()));
        target.check(rc);
    }
}

// Whether the database file is in write-ahead-log mode: its header's read
// and write versions (bytes 18 and 19) are 2.
bool inLogMode(int fd)
{
    unsigned char versions[2] = {};
    ssize_t got = 0;
    do {
        got = ::pread(fd, versions, sizeof versions, 18);
    } while (got < 0 && errno == EINTR);
    return got == 2 && versions[0] == 2 && versions[1] == 2;
}

// A source in write-ahead-log mode in a folder that the user may not write
// cannot be read where it is: SQLite makes its shared-memory file beside
// it. The file and its log are then read from copies of both beside the
// target, which go with this object (their shared-memory file too).
class StagedSource {
public:
    StagedSource(const QString &source, const QString &target)
    {
        const QString folder = QFileInfo(source).absolutePath();
        if (::access(QFile::encodeName(folder).constData(), W_OK) == 0)
            return;
        QByteArray name = QFile::encodeName(target) + ".source-XXXXXX";
        const FileHandle made{::mkostemp(name.data(), O_CLOEXEC)};
        if (made.fd < 0)
            failFileAccess(errno, QStringLiteral("write"), target);
        path_ = QFile::decodeName(name);
        QFile::remove(path_);
        if (!QFile::copy(source, path_))
            failFileAccess(EACCES, QStringLiteral("read"), source);
        const QString log = source + QStringLiteral("-wal");
        if (QFileInfo::exists(log) && !QFile::copy(log, path_ + QStringLiteral("-wal")))
            failFileAccess(EACCES, QStringLiteral("read"), log);
    }
    ~StagedSource()
    {
        if (path_.isEmpty())
            return;
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(path_ + suffix);
    }
    StagedSource(const StagedSource &) = delete;
    StagedSource &operator=(const StagedSource &) = delete;

    // The file to read in place of the source; "" to read the source itself.
    const QString &path() const { return path_; }

private:
    QString path_;
};

} // namespace

void Database::copyFile(const QString &source, const QString &target)
{
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    // Opened without waiting, so that a FIFO named as the source cannot
    // block; a regular file reads the same either way.
    const FileHandle in{::open(from.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (in.fd < 0)
        failFileAccess(errno, QStringLiteral("read"), source);
    struct stat sourceStat {
    }, targetStat{};
    if (::fstat(in.fd, &sourceStat) != 0)
        failFileAccess(errno, QStringLiteral("read"), source);
    // Only a regular file is copied: a folder, a FIFO or a device (one that
    // never ends) is no database file to be found there, and the message
    // says what was found instead.
    if (S_ISDIR(sourceStat.st_mode))
        fail(FileNotFound, QStringLiteral("'%1' is a folder, not a database file.").arg(source));
    if (!S_ISREG(sourceStat.st_mode))
        fail(FileNotFound, QStringLiteral("'%1' is a device or a pipe, not a database file.").arg(source));
    if (!hasDatabaseHeader(in.fd))
        fail(NotADatabase, QStringLiteral("Cannot open the database as it is corrupted."));
    const bool targetExists = ::stat(to.constData(), &targetStat) == 0;
    if (targetExists && sourceStat.st_dev == targetStat.st_dev && sourceStat.st_ino == targetStat.st_ino)
        return;
    if (targetExists)
        detail::refuseUnlessRegularFile(targetStat.st_mode, target);
    // The copy would change a file that the user may not write.
    if (targetExists && !userMayWrite(to, targetStat))
        failFileAccess(EACCES, QStringLiteral("write"), target);
    removeStalePartialCopies(to);

    // A write-ahead log beside the source is read but left as it is: a
    // connection that may write would merge it into the source when it
    // closes, changing a file that nobody saved. Without one the source is
    // opened for writing where it may be, so that the log its own reading
    // makes goes again with the last connection; nothing is written to it.
    const bool logBeside = QFileInfo::exists(source + QStringLiteral("-wal"));
    std::optional<StagedSource> staged;
    if (logBeside || inLogMode(in.fd))
        staged.emplace(source, target);
    const QString stagedPath = staged ? staged->path() : QString();
    const CopyConnection reader(stagedPath.isEmpty() ? detail::DatabaseFileName{source, {}}
                                                     : detail::DatabaseFileName{stagedPath, source},
                                logBeside || !stagedPath.isEmpty() ? SQLITE_OPEN_READONLY
                                                                   : SQLITE_OPEN_READWRITE);

    // A database takes the copy in place, keeping its journal mode; any
    // other regular file is replaced whole by a new database written beside it.
    if (targetExists) {
        const FileHandle existing{::open(to.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
        if (existing.fd >= 0 && hasDatabaseHeader(existing.fd)) {
            backUp(reader, CopyConnection({target, {}}, SQLITE_OPEN_READWRITE));
            return;
        }
    }

    QByteArray temporary;
    const FileHandle out{createPartialCopy(to, temporary)};
    if (out.fd < 0)
        failFileAccess(errno, QStringLiteral("write"), target);
    try {
        if (::fchmod(out.fd, targetExists ? (targetStat.st_mode & 07777) : 0644) != 0)
            failFileAccess(errno, QStringLiteral("write"), target);
        {
            const CopyConnection writer({QFile::decodeName(temporary), target}, SQLITE_OPEN_READWRITE);
            backUp(reader, writer);
            // A copy of a source in write-ahead-log mode would open in that
            // mode too; a new file keeps its journal to itself.
            writer.execute("PRAGMA journal_mode = DELETE");
        }
        if (::rename(temporary.constData(), to.constData()) != 0)
            failFileAccess(errno, QStringLiteral("write"), target);
    } catch (...) {
        ::unlink(temporary.constData());
        throw;
    }
}

} // namespace vlm
