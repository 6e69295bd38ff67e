#pragma once
// The fling the three scroll views share: the roll tick (a looping entry held by an owned handle, from the
// release that flings or springs back to the stop), the fling speed, the moment of the last move or step, and
// the count of steps taken, which brakes each further step.
#include <cstdint>

#include "core/events/GlobalTimer.h"

namespace vt {

class ScrollRoll {
public:
    // Arms fn once per frame until stop; false (and nothing armed) while already rolling.
    bool start(const TimerFn& fn);
    void stop() { tick_.reset(); }
    bool rolling() const { return bool(tick_); }

    // One fling step at time t: the speed times the time since the last step, less `resistance` for each step
    // already taken, and 0 once that braking turns its sign (the fling is over).
    int32_t step(int64_t t, int32_t resistance);

    double speed = 0;
    int64_t lastMoveTime = 0;
    int32_t count = 0;

private:
    TimerHandle tick_;
};

}  // namespace vt
