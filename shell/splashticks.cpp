/*
 * TimerTicks drives a QTimer that fires every IntervalMs and calls the given function on each
 * timeout; each start replaces the previous callback.
 */
#include "shell/splashticks.h"

namespace vlm {

void TimerTicks::start(std::function<void()> onTick)
{
    // Without this disconnect, a second start would leave the earlier lambda connected, and both
    // callbacks would run on every tick.
    timer_.disconnect();
    QObject::connect(&timer_, &QTimer::timeout, [onTick = std::move(onTick)] { onTick(); });
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.start(IntervalMs);
}

void TimerTicks::stop()
{
    timer_.stop();
}

} // namespace vlm
