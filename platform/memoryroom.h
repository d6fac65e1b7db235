#pragma once
// How much more memory the process may take: the least of what the system
// has available (MemAvailable), what its memory control groups leave it
// and what its address-space limit leaves it (RLIMIT_AS less the address
// space mapped now). What cannot be read does not limit.
//
// The control groups are the process's group and every group above it, in
// each hierarchy that controls memory: the unified one (cgroup v2:
// memory.max less memory.current) and the memory controller's own (cgroup
// v1: memory.limit_in_bytes less memory.usage_in_bytes), wherever
// /proc/self/mountinfo says they are mounted.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace vlm {

qint64 memoryRoom();

// How much more address space the process may map: its address-space limit
// (RLIMIT_AS) less the address space mapped now; no limit when it has none.
qint64 addressSpaceRoom();

// The folder of a process's memory control group.
struct MemoryGroup {
    QString folder;
    QString mountPoint;   // of its hierarchy: the last folder above it that counts
    bool unified = false; // cgroup v2
};

// The memory control groups of a process, of its /proc/<pid>/cgroup and
// /proc/<pid>/mountinfo texts: one a hierarchy that controls memory and is
// mounted where the process's group can be seen.
QList<MemoryGroup> memoryGroupsOf(const QByteArray &groups, const QByteArray &mounts);

// What the groups and the groups above them leave the process: the least of
// their limits less their use.
qint64 leftByTheGroups(const QList<MemoryGroup> &groups);

} // namespace vlm
