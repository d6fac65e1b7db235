#pragma once
// A disk of its own for one test: a tmpfs of the size given, mounted on a
// new folder and unmounted when the object goes. Mounting needs the right
// to (root); without it the disk is not mounted and the test says so.
// Filling it leaves writes to fail as they fail on a full disk (ENOSPC).

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace vlm::test {

class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes)
    {
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
        mounted_ = folder_.isValid()
                   && ::mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs",
                              MS_NOSUID | MS_NODEV, options.constData())
                          == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isMounted() const { return mounted_; }
    QString path() const { return folder_.path(); }
    QString file(const QString &name) const { return folder_.filePath(name); }

    // Takes every byte left with a file of its own.
    void fill() const
    {
        const int fd = ::open(QFile::encodeName(file(QStringLiteral("filler"))).constData(),
                              O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        const QByteArray block(4096, 'f');
        while (fd >= 0) {
            const ssize_t written = ::write(fd, block.constData(), size_t(block.size()));
            if (written <= 0 && !(written < 0 && errno == EINTR))
                break;
        }
        if (fd >= 0)
            ::close(fd);
    }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
};

} // namespace vlm::test
