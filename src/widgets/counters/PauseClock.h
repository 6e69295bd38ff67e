#pragma once
// Elapsed milliseconds of a local countdown on the runtime clock, less the time spent paused. Each resume is
// paired with the pause it ends (a resume without a pause, or a second pause, changes nothing), so unbalanced
// calls cannot shift the count.
#include <cstdint>

#include "platform/runtime/Clock.h"

namespace vt {

class PauseClock {
public:
    void start() {
        startMs_ = runtime::Clock::processMs();
        pausedMs_ = 0;
        paused_ = false;
    }
    // True when this call paused the clock.
    bool pause() {
        if (paused_) return false;
        paused_ = true;
        pauseAt_ = runtime::Clock::processMs();
        return true;
    }
    // True when this call resumed a paused clock.
    bool resume() {
        if (!paused_) return false;
        paused_ = false;
        pausedMs_ += runtime::Clock::processMs() - pauseAt_;
        return true;
    }
    bool paused() const { return paused_; }
    int64_t elapsed() const {
        const int64_t now = paused_ ? pauseAt_ : runtime::Clock::processMs();
        return now - startMs_ - pausedMs_;
    }

private:
    int64_t startMs_ = 0, pausedMs_ = 0, pauseAt_ = 0;
    bool paused_ = false;
};

}  // namespace vt
