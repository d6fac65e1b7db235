/*
 * Estimates how many more bytes the process can take as the smallest of three bounds: the system's
 * available memory, the room left in each memory cgroup from the process's own group up to its
 * hierarchy's mount point, and the address-space limit less what is already mapped. memoryGroupsOf
 * pairs the lines of the process's cgroup file with the mounts found in mountinfo, and
 * leftByTheGroups reads each group's limit and use. Unlimited stands for a bound that does not
 * apply or cannot be read.
 */
#include "platform/memoryroom.h"

#include <QFile>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <optional>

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
            // The value is in kilobytes after the 13 characters of the field name; a line that
            // does not parse counts as no bound.
            const qint64 kilobytes = firstNumber(line.mid(13), &read);
            return read ? kilobytes * 1024 : Unlimited;
        }
    return Unlimited;
}

// A path of mountinfo, whose blanks, tabs, new lines and backslashes are
// written as octal escapes.
QString unescaped(const QByteArray &field)
{
    QByteArray path;
    for (qsizetype i = 0; i < field.size(); ++i) {
        bool octal = false;
        // Each escape is a backslash and three octal digits: backslash 040 becomes a blank and all
        // four bytes are consumed.
        const int code = i + 3 < field.size() && field[i] == '\\' ? field.mid(i + 1, 3).toInt(&octal, 8) : 0;
        if (octal) {
            path += char(code);
            i += 3;
        } else {
            path += field[i];
        }
    }
    return QString::fromUtf8(path);
}

// A mounted hierarchy: the group it shows at its mount point.
struct Mount {
    QString root;
    QString point;
};

// The mounts of the unified hierarchy and of the memory controller's.
void findMounts(const QByteArray &mounts, std::optional<Mount> *unified, std::optional<Mount> *memory)
{
    for (const QByteArray &line : mounts.split('\n')) {
        // "id parent major:minor root point options [optional...] - type source super-options"
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype dash = fields.indexOf("-");
        // The dash must follow at least the five fixed fields and be followed by type, source and
        // options, or the line is skipped.
        if (dash < 5 || dash + 3 >= fields.size())
            continue;
        const Mount mount{unescaped(fields[3]), unescaped(fields[4])};
        const QByteArray type = fields.value(dash + 1);
        // Only the first cgroup2 mount and the first v1 cgroup mount with the memory option are
        // kept.
        if (type == "cgroup2" && !*unified)
            *unified = mount;
        else if (type == "cgroup" && fields.value(dash + 3).split(',').contains("memory") && !*memory)
            *memory = mount;
    }
}

// The group's folder under the mount; nothing when the mount does not show it.
std::optional<QString> folderOf(const Mount &mount, const QString &group)
{
    // Example: with root / and group /app the folder is the mount point plus /app; with root /app,
    // group /app/x gives the mount point plus /x and group /other gives nothing.
    const QString root = mount.root == QLatin1String("/") ? QString() : mount.root;
    if (!root.isEmpty() && group != root && !group.startsWith(root + QLatin1Char('/')))
        return std::nullopt;
    QString folder = mount.point + group.mid(root.size());
    // Trailing slashes are cut, so group / gives the mount point itself.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

// What one group leaves: its limit less its use.
qint64 leftByTheGroup(const QString &folder, bool unified)
{
    bool limited = false, counted = false;
    const qint64 most = firstNumber(
        contentsOf(folder
                   + (unified ? QStringLiteral("/memory.max") : QStringLiteral("/memory.limit_in_bytes"))),
        &limited);
    const qint64 used = firstNumber(contentsOf(folder
                                               + (unified ? QStringLiteral("/memory.current")
                                                          : QStringLiteral("/memory.usage_in_bytes"))),
                                    &counted);
    // A group with either number unread, including a limit of max, counts as unlimited; use above
    // the limit counts as 0.
    return limited && counted ? std::max<qint64>(most - used, 0) : Unlimited;
}

} // namespace

QList<MemoryGroup> memoryGroupsOf(const QByteArray &groups, const QByteArray &mounts)
{
    std::optional<Mount> unified, memory;
    findMounts(mounts, &unified, &memory);
    QList<MemoryGroup> found;
    for (const QByteArray &line : groups.split('\n')) {
        // "id:controllers:path"; the unified hierarchy's is "0::path".
        const qsizetype first = line.indexOf(':');
        const qsizetype second = line.indexOf(':', first + 1);
        if (first < 0 || second < 0)
            continue;
        const QByteArray controllers = line.mid(first + 1, second - first - 1);
        const QString group = QString::fromUtf8(line.mid(second + 1));
        // The v1 line naming the memory controller and the unified 0:: line are both taken, each
        // against its own mount.
        const bool isUnified = line.startsWith("0::");
        const std::optional<Mount> &mount = isUnified ? unified : memory;
        if (!mount || (!isUnified && !controllers.split(',').contains("memory")))
            continue;
        if (const std::optional<QString> folder = folderOf(*mount, group))
            found.append({*folder, mount->point, isUnified});
    }
    return found;
}

qint64 leftByTheGroups(const QList<MemoryGroup> &groups)
{
    qint64 left = Unlimited;
    for (const MemoryGroup &group : groups)
        // The group and each above it, up to its hierarchy's mount point.
        for (QString folder = group.folder; folder.startsWith(group.mountPoint);
             folder = folder.left(folder.lastIndexOf(QLatin1Char('/')))) {
            // Example: for /sys/fs/cgroup/a/b under /sys/fs/cgroup the folders b, a and the mount
            // point itself are read, and the smallest room wins.
            left = std::min(left, leftByTheGroup(folder, group.unified));
            if (folder.size() <= group.mountPoint.size())
                break;
        }
    return left;
}

qint64 memoryRoom()
{
    const qint64 groups = leftByTheGroups(memoryGroupsOf(contentsOf(QStringLiteral("/proc/self/cgroup")),
                                                         contentsOf(QStringLiteral("/proc/self/mountinfo"))));
    return std::min({availableToTheSystem(), groups, addressSpaceRoom()});
}

qint64 addressSpaceRoom()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return Unlimited;
    bool read = false;
    const qint64 pages = firstNumber(contentsOf(QStringLiteral("/proc/self/statm")), &read);
    // The first statm field is the mapped size in pages; an unreadable file counts as nothing
    // mapped.
    const qint64 mapped = read ? pages * sysconf(_SC_PAGESIZE) : 0;
    return std::max<qint64>(qint64(limit.rlim_cur) - mapped, 0);
}

} // namespace vlm
