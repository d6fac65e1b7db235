#pragma once
// A throw-away program folder for one test: every "beside the program" path
// points into it while the fixture lives.

#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace vlm::test {

// A folder held in memory (/dev/shm) when the system has a writable one,
// else "": for tests that write many small changes to database files and
// need nothing of a disk (its flags, its limits), so that no write waits on
// the disk.
inline QString memoryFolder()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? shm.absoluteFilePath() : QString();
}

// A new temporary folder in the folder given ("" for the system's).
inline QString temporaryPattern(const QString &under)
{
    return (under.isEmpty() ? QDir::tempPath() : under) + QStringLiteral("/vlmtest-XXXXXX");
}

class TempProgramFolder {
public:
    explicit TempProgramFolder(const QString &under = {})
        : dir_(temporaryPattern(under))
    {
        Paths::setProgramFolder(dir_.path());
    }
    ~TempProgramFolder() { Paths::setProgramFolder({}); }
    QString path() const { return dir_.path(); }
    QString file(const QString &name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

} // namespace vlm::test
