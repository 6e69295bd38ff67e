#pragma once
// Slow motion: after `delay` frames the runtime's frame rate drops to 10, and it comes back on the
// (interval + 1)-th frame after; dispose() brings it back at once (also when the slow never began) and clears
// the time-slow flag.
#include <cstdint>
#include <memory>

#include "core/events/GlobalTimer.h"

namespace vt {

class ActionEffectTimeSlow {
public:
    static constexpr double SLOW_FPS = 10;
    ActionEffectTimeSlow(int32_t delay, int32_t interval);
    ~ActionEffectTimeSlow();
    ActionEffectTimeSlow(const ActionEffectTimeSlow&) = delete;
    ActionEffectTimeSlow& operator=(const ActionEffectTimeSlow&) = delete;

    bool slowing() const { return bool(counting_); }
    void dispose();

private:
    void begin();
    void tick();
    int32_t interval_;
    int32_t counter_ = 0;
    double restoreRate_;
    TimerHandle pending_, counting_;
    bool disposed_ = false;
};

}  // namespace vt
