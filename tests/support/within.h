#pragma once
// Waiting for something another process or thread does: the condition
// asked every 20 ms until it holds or the time is up, so that a test waits
// for the event however fast the machine is, never for a fixed time.

#include <QDeadlineTimer>
#include <QThread>

#include <functional>

namespace vlm::test {

// Whether the condition held within that many milliseconds.
inline bool within(int milliseconds, const std::function<bool()> &condition)
{
    for (QDeadlineTimer deadline(milliseconds); !deadline.hasExpired(); QThread::msleep(20))
        if (condition())
            return true;
    return condition();
}

} // namespace vlm::test
