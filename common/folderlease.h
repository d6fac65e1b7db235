#pragma once
// A working folder of one's own inside a folder that several running copies
// of the program share. The holder keeps an exclusive lock on a file beside
// its folder ("run<pid>-<hex>.lock" beside "run<pid>-<hex>") for as long as
// the lease lives. The system drops the lock when the holder ends, however
// it ends, so a folder whose lock nobody holds belongs to no running program.
// The lock is taken before the folder is made. Folders are made 0700 and
// lock files 0600: only the user who runs the program reads them.

#include <QString>

namespace vlm {

class FolderLease {
public:
    // Claims a new, empty folder inside the root (made when missing).
    explicit FolderLease(const QString &root);
    // Removes the folder with everything in it and its lock file, then gives
    // the lock up.
    ~FolderLease();

    FolderLease(const FolderLease &) = delete;
    FolderLease &operator=(const FolderLease &) = delete;

    // False when no folder could be claimed.
    bool isValid() const { return lock_ >= 0; }
    const QString &root() const { return root_; }
    // The claimed folder, "" when none.
    const QString &path() const { return path_; }

    // Removes every leased folder (and its lock file) in the root whose lock
    // no running program holds. Only real folders go: an entry of a lease's
    // name that is a link stays, and links inside a folder are removed as
    // links, never followed. Other entries of the root are left alone.
    static void removeAbandoned(const QString &root);

    // Makes the folder 0700 when it is missing (its parents as usual); true
    // when it is a folder afterwards.
    static bool makePrivateFolder(const QString &path);

private:
    QString root_;
    QString path_;
    int lock_ = -1; // descriptor of the locked file
};

} // namespace vlm
