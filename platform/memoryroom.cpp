#include "platform/memoryroom.h"

#include <QFile>
#include <QList>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

namespace vlm {
namespace {

constexpr qint64 Unlimited = std::numeric_limits<qint64>::max();

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The number that a file holds first; none for "max" or nothing.
qint64 firstNumber(const QByteArray &text, bool *read)
{
    const QList<QByteArray> words = text.simplified().split(' ');
    return words.value(0).toLongLong(read);
}

qint64 availableToTheSystem()
{
    for (const QByteArray &line : contentsOf(QStringLiteral("/proc/meminfo")).split('\n'))
        if (line.startsWith("MemAvailable:")) {
            bool read = false;
            const qint64 kilobytes = firstNumber(line.mid(13), &read);
            return read ? kilobytes * 1024 : Unlimited;
        }
    return Unlimited;
}

qint64 leftByTheControlGroup()
{
    // "0::/path" names the process's group in the unified hierarchy.
    for (const QByteArray &line : contentsOf(QStringLiteral("/proc/self/cgroup")).split('\n'))
        if (line.startsWith("0::")) {
            const QString group = QStringLiteral("/sys/fs/cgroup") + QString::fromUtf8(line.mid(3));
            bool limited = false, counted = false;
            const qint64 most = firstNumber(contentsOf(group + QStringLiteral("/memory.max")), &limited);
            const qint64 used = firstNumber(contentsOf(group + QStringLiteral("/memory.current")), &counted);
            return limited && counted ? std::max<qint64>(most - used, 0) : Unlimited;
        }
    return Unlimited;
}

qint64 leftByTheAddressSpaceLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return Unlimited;
    bool read = false;
    const qint64 pages = firstNumber(contentsOf(QStringLiteral("/proc/self/statm")), &read);
    const qint64 mapped = read ? pages * sysconf(_SC_PAGESIZE) : 0;
    return std::max<qint64>(qint64(limit.rlim_cur) - mapped, 0);
}

} // namespace

qint64 memoryRoom()
{
    return std::min({availableToTheSystem(), leftByTheControlGroup(), leftByTheAddressSpaceLimit()});
}

} // namespace vlm
