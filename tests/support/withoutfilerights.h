#pragma once
// While it lives, the calling thread checks file permissions as any user
// does, even when the tests run as root: the capabilities that read, write
// and search through permissions, or change the permissions of another's
// file, are out of its effective set (they stay permitted and come back at
// the end). A test of what the program does with a file it may not read or
// write thus runs everywhere instead of being skipped.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

namespace vlm::test {

class WithoutFileRights {
public:
    WithoutFileRights()
    {
        if (!read(saved_))
            return;
        __user_cap_data_struct dropped[2] = {saved_[0], saved_[1]};
        dropped[0].effective &= ~Rights;
        held_ = write(dropped);
    }
    ~WithoutFileRights()
    {
        if (held_)
            write(saved_);
    }
    WithoutFileRights(const WithoutFileRights &) = delete;
    WithoutFileRights &operator=(const WithoutFileRights &) = delete;

    // Whether the rights are out (false when the thread could not say).
    bool held() const { return held_; }

private:
    static constexpr uint32_t Rights =
        (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

    static bool read(__user_cap_data_struct (&data)[2])
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capget, &header, data) == 0;
    }
    static bool write(const __user_cap_data_struct (&data)[2])
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capset, &header, data) == 0;
    }

    __user_cap_data_struct saved_[2]{};
    bool held_ = false;
};

// While it lives, the calling thread may not read, write, replace or
// remove the file: it has no permissions, its folder is read-only, and the
// thread is without the rights that would get round them.
class LockedFile {
public:
    explicit LockedFile(const QString &path)
        : path_(QFile::encodeName(path))
        , folder_(QFile::encodeName(QFileInfo(path).absolutePath()))
    {
        ::chmod(path_.constData(), 0);
        ::chmod(folder_.constData(), 0555);
    }
    ~LockedFile()
    {
        ::chmod(folder_.constData(), 0755);
        ::chmod(path_.constData(), 0644);
    }
    LockedFile(const LockedFile &) = delete;
    LockedFile &operator=(const LockedFile &) = delete;

    // Whether the file is locked for this thread as said: it opens neither
    // to read nor to write, and no file can be made beside it. (Tried, not
    // asked: access() answers for root with every permitted right.)
    bool holds() const
    {
        return !opens(path_, O_RDONLY) && !opens(path_, O_WRONLY)
               && !opens(folder_ + "/.probe", O_WRONLY | O_CREAT | O_EXCL, true);
    }

private:
    static bool opens(const QByteArray &path, int flags, bool made = false)
    {
        const int fd = ::open(path.constData(), flags, 0600);
        if (fd < 0)
            return false;
        ::close(fd);
        if (made)
            ::unlink(path.constData());
        return true;
    }

    QByteArray path_;
    QByteArray folder_;
    WithoutFileRights rights_; // out before the permissions change, back after they are put back
};

} // namespace vlm::test
