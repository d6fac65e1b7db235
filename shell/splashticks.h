#pragma once
// What drives the splash screen's timer: ticks of about 16 ms, the step of
// the Windows timer that the splash's count of 50 ticks was made for. Tests
// give their own source and tick by hand.

#include <QTimer>

#include <functional>
#include <memory>

namespace vlm {

class TickSource {
public:
    virtual ~TickSource() = default;
    // Calls the function on every tick until stopped.
    virtual void start(std::function<void()> onTick) = 0;
    virtual void stop() = 0;
};

class TimerTicks final : public TickSource {
public:
    static constexpr int IntervalMs = 16;
    void start(std::function<void()> onTick) override;
    void stop() override;

private:
    QTimer timer_;
};

} // namespace vlm
