#pragma once
// How much more memory the process may take: the least of what the system
// has available (MemAvailable), what the process's memory control group
// leaves it (memory.max less memory.current, cgroup v2) and what its
// address-space limit leaves it (RLIMIT_AS less the address space mapped
// now). What cannot be read does not limit.

#include <QtGlobal>

namespace vlm {

qint64 memoryRoom();

} // namespace vlm
