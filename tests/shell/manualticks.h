#pragma once
// A splash timer that ticks only when the test says so.

#include "shell/splashticks.h"

#include <functional>

namespace vlm::test {

class ManualTicks final : public TickSource {
public:
    void start(std::function<void()> onTick) override
    {
        onTick_ = std::move(onTick);
        running_ = true;
    }
    void stop() override { running_ = false; }

    bool running() const { return running_; }
    // Ticks n times while running, as a timer would.
    void tick(int n = 1)
    {
        for (int i = 0; i < n && running_; ++i)
            onTick_();
    }

    // A tick that was already on its way when the timer stopped.
    void deliverLate() { onTick_(); }

private:
    std::function<void()> onTick_;
    bool running_ = false;
};

} // namespace vlm::test
