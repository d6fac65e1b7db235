#pragma once
// A file system of a test's own, small enough to fill: a tmpfs mounted on a
// new folder, unmounted (and the folder removed) when it goes. Mounting
// needs root, as the tests run in CI; elsewhere `skipReason` says why there
// is none.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace vlm::test {

class SmallFileSystem {
public:
    explicit SmallFileSystem(int kibibytes)
    {
        const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k,mode=0700";
        if (!folder_.isValid())
            reason_ = QStringLiteral("no temporary folder for the mount");
        else if (::mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs",
                         MS_NOSUID | MS_NODEV, options.constData())
                 != 0)
            reason_ = QStringLiteral("a tmpfs cannot be mounted (%1); mounting one needs root")
                          .arg(QString::fromLocal8Bit(std::strerror(errno)));
        else
            mounted_ = true;
    }
    ~SmallFileSystem()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool isMounted() const { return mounted_; }
    std::string skipReason() const { return reason_.toStdString(); }
    QString filePath(const QString &name) const { return folder_.filePath(name); }

    // Takes what room is left with a file of its own, named "filler": no
    // write finds room after it. False when the file system never filled.
    bool fill() const
    {
        const int fd = ::open(QFile::encodeName(filePath(QStringLiteral("filler"))).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        static const char block[4096] = {};
        int error = 0;
        while (error == 0)
            error = ::write(fd, block, sizeof block) < 0 ? errno : 0;
        ::close(fd);
        return error == ENOSPC;
    }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
    QString reason_;
};

} // namespace vlm::test
