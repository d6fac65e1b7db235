// The memory a process's control groups leave it, read from its cgroup and
// mountinfo texts over folders of the test's own: the memory controller's
// hierarchy (cgroup v1) as well as the unified one (v2), wherever each is
// mounted, the tightest of the group and the groups above it.

#include "platform/memoryroom.h"

#include "tests/support/bytes.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr qint64 GiB = qint64(1) << 30;
constexpr qint64 Unlimited = std::numeric_limits<qint64>::max();
// What a cgroup v1 group without a limit says of its limit.
const QByteArray NoV1Limit = QByteArrayLiteral("9223372036854771712");

// A group's files: its folder under the test's, whether it is of the
// unified hierarchy, and its limit and use as the files say them ("" for no
// file).
struct GroupFiles {
    const char *folder;
    bool unified;
    QByteArray limit;
    QByteArray used;
};

struct RoomCase {
    const char *name;
    const char *groups;   // /proc/self/cgroup
    QByteArray mountinfo; // "@" stands for the test's folder
    std::vector<GroupFiles> files;
    qint64 left;
};

QByteArray number(qint64 bytes)
{
    return QByteArray::number(bytes);
}

TEST(MemoryRoom, TheGroupsLeaveTheLeastOfTheirLimitsLessTheirUse)
{
    const QByteArray v1 = "36 32 0:33 / @/memory rw,relatime - cgroup cgroup rw,memory\n";
    const QByteArray v2 = "42 32 0:39 / @/unified rw,relatime - cgroup2 cgroup2 rw\n";
    const RoomCase cases[] = {
        {"v1: the process's own group",
         "4:memory:/jobs/one\n0::/\n",
         v1,
         {{"memory/jobs/one", false, number(2 * GiB), number(GiB / 2)}},
         3 * GiB / 2},
        {"v1: the group above is tighter",
         "4:memory:/jobs/one\n",
         v1,
         {{"memory/jobs/one", false, NoV1Limit, number(GiB / 4)},
          {"memory/jobs", false, number(GiB), number(GiB / 4)},
          {"memory", false, NoV1Limit, number(4 * GiB)}},
         3 * GiB / 4},
        {"v1: among other controllers",
         "5:cpu,memory:/jobs\n",
         v1,
         {{"memory/jobs", false, number(GiB), number(0)}},
         GiB},
        {"v1: a use beyond the limit leaves nothing",
         "4:memory:/jobs\n",
         v1,
         {{"memory/jobs", false, number(GiB), number(GiB + 4096)}},
         0},
        {"v1: mounted where only a part of the hierarchy shows",
         "4:memory:/box/jobs\n",
         "36 32 0:33 /box @/memory rw,relatime - cgroup cgroup rw,memory\n",
         {{"memory/jobs", false, number(GiB), number(GiB / 2)}},
         GiB / 2},
        {"v1: no group is seen outside the mount's part",
         "4:memory:/elsewhere\n",
         "36 32 0:33 /box @/memory rw,relatime - cgroup cgroup rw,memory\n",
         {{"memory", false, number(GiB), number(0)}},
         Unlimited},
        {"v1: unlimited",
         "4:memory:/jobs\n",
         v1,
         {{"memory/jobs", false, NoV1Limit, number(GiB)}},
         NoV1Limit.toLongLong() - GiB},
        {"v2: the process's own group",
         "0::/jobs/one\n",
         v2,
         {{"unified/jobs/one", true, number(3 * GiB), number(GiB)}},
         2 * GiB},
        {"v2: max is no limit, the group above is",
         "0::/jobs/one\n",
         v2,
         {{"unified/jobs/one", true, "max", number(GiB)},
          {"unified/jobs", true, number(4 * GiB), number(GiB)}},
         3 * GiB},
        {"v2: mounted with a blank in its path",
         "0::/jobs\n",
         "42 32 0:39 / @/uni\\040fied rw,relatime - cgroup2 cgroup2 rw\n",
         {{"uni fied/jobs", true, number(GiB), number(0)}},
         GiB},
        {"hybrid: the v1 limit counts where v2 controls no memory",
         "4:memory:/jobs\n0::/jobs\n",
         v1 + v2,
         {{"memory/jobs", false, number(GiB), number(GiB / 4)}, {"unified/jobs", true, "", ""}},
         3 * GiB / 4},
        {"no memory hierarchy mounted",
         "4:memory:/jobs\n0::/jobs\n",
         "33 32 0:30 / @/cpu rw,relatime - cgroup cgroup rw,cpu\n",
         {},
         Unlimited},
    };
    for (const RoomCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        for (const GroupFiles &group : c.files) {
            const QString at = folder.filePath(QString::fromUtf8(group.folder));
            ASSERT_TRUE(QDir().mkpath(at));
            if (!group.limit.isEmpty()) {
                vlm::test::writeBytes(at + (group.unified ? "/memory.max" : "/memory.limit_in_bytes"),
                                      group.limit + '\n');
                vlm::test::writeBytes(at + (group.unified ? "/memory.current" : "/memory.usage_in_bytes"),
                                      group.used + '\n');
            }
        }
        const QByteArray mounts = QByteArray(c.mountinfo).replace('@', QFile::encodeName(folder.path()));
        EXPECT_EQ(vlm::leftByTheGroups(vlm::memoryGroupsOf(c.groups, mounts)), c.left);
    }
}

} // namespace
