#pragma once
// Whole files read and written in one go: the one way the program reads a
// small file of its own (the preferences, the recent-files list, the label
// stocks) and writes any file over another (documents, exported pictures,
// the preferences, the recent-files list, the PDF files printed to, the
// render tool's pictures).
//
// Reading takes regular files only, and only up to a size budget: a FIFO,
// a device or a link to one is refused at once without blocking, and so is
// a file larger than the budget, before anything is read.
//
// Writing goes through a new file beside the target with a short name of
// its own (".vlm" then six characters), locked by its writer while it
// lives, so that each write into a folder first removes the new files of
// writers that are gone (killed before they could remove their own). It
// checks every write, the flush to
// the disk, the close and the final rename: the target then holds either
// what it held before or the whole of the new bytes, and a failure names
// its cause ("There is not enough space on the disk."). The new file takes
// the target's permissions, or the usual ones of a new file; a link is
// followed to the file it names.

#include <QByteArray>
#include <QString>

#include <optional>

#include <sys/types.h>

namespace vlm {

// The bytes of a regular file of at most `budget` bytes; nothing when the
// file is missing, not a regular file, larger than the budget or cannot be
// read, with the reason in `failure` when one is given.
std::optional<QByteArray> readWholeFile(const QString &path, qint64 budget, QString *failure = nullptr);

// Writes the bytes over the path as above; the reason when it failed,
// else nothing.
std::optional<QString> replaceWholeFile(const QString &path, QByteArrayView bytes);

// The same for a file written a part at a time (a print job, page after
// page): the new file beside the target takes its place at commit, and
// goes without a trace when the writer goes without one. A target that is
// a folder or no regular file (a FIFO, a device) is refused when the
// writer is made, before anything is written.
class WholeFileWriter {
public:
    explicit WholeFileWriter(const QString &path);
    // Removes the new file unless it was committed.
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter &) = delete;
    WholeFileWriter &operator=(const WholeFileWriter &) = delete;

    // Adds the bytes; false once anything failed.
    bool write(QByteArrayView bytes);
    // The new file, flushed to the disk, moved over the target; the reason
    // when that or anything before it failed, else nothing.
    std::optional<QString> commit();
    // Why the new file could not be made or written; empty while all went well.
    const QString &failure() const { return failure_; }

private:
    bool writeNow(QByteArrayView bytes);
    bool flushPending();
    void fail(int error);

    QByteArray target_;
    QByteArray temporary_;
    int fd_ = -1;
    mode_t mode_ = 0;
    qint64 allowed_ = -1; // the bytes the disk still takes; -1 for no limit
    QByteArray pending_;  // small writes gathered into one
    QString failure_;
};

// What tells one state of a file from another: which file it is (device and
// inode), its size and the time of its last change to the nanosecond.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 changedNanoseconds = 0;
    bool operator==(const FileStamp &) const = default;
};

// The stamp of the file at the path (a link followed); nothing when there is
// none.
std::optional<FileStamp> fileStamp(const QString &path);

// The same, with the time of the last write of the file's bytes alone: a
// change of its rights or its owner, or a program that only reads it, leaves
// it as it was.
std::optional<FileStamp> contentStamp(const QString &path);

// The same file of the file system, however the paths spell it (links,
// hard links, "." and ".."): the same device and inode; when either cannot
// be looked at, the same absolute path.
bool isSameFile(const QString &first, const QString &second);

// The user's description of a system error number: the disk full and a
// name too long in words of their own, anything else as the system says.
QString describeFileError(int error);

// Why a path names no file when the reason is its name: the bytes of a
// file name that are not UTF-8 text become replacement characters (U+FFFD)
// when the name is read, and the name so read names no file. Nothing when
// the path holds no replacement character or names an entry.
std::optional<QString> undecodableName(const QString &path);

} // namespace vlm
