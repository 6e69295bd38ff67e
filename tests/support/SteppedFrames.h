#pragma once
// The program's frame timer on a manual clock at 30 frames a second, for work measured outside the display
// fixture (a benchmark's screen contents): frames are raised by step(), 33 ms apart. The timer and the clock
// are reset when it ends.
#include <memory>

#include "core/events/GlobalTimer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameSource.h"

namespace vt::test {

struct SteppedFrames {
    std::shared_ptr<runtime::ManualClock> clock = runtime::Clock::installManual();
    runtime::ManualFrames frames{30};
    SteppedFrames() {
        GlobalTimer::instance().resetForTests();
        GlobalTimer::instance().initialize(&frames);
    }
    ~SteppedFrames() {
        GlobalTimer::instance().resetForTests();
        runtime::Clock::install(nullptr);
    }
    SteppedFrames(const SteppedFrames&) = delete;
    SteppedFrames& operator=(const SteppedFrames&) = delete;
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock->advance(33);
            frames.raise();
        }
    }
};

}  // namespace vt::test
