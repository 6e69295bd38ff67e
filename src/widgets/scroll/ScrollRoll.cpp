/*
 * Starts the roll timer at most once at a time and works out each braked step.
 */
#include "widgets/scroll/ScrollRoll.h"

#include <cmath>
#include <memory>

namespace vt {

bool ScrollRoll::start(const TimerFn& fn) {
    if (rolling()) return false;
    auto e = std::make_shared<GlobalTimerStruct>();
    e->bLoop = true;
    e->byRealTime = true;
    tick_ = GlobalTimer::instance().addOwnedCallback(fn, e);
    return true;
}

int32_t ScrollRoll::step(int64_t t, int32_t resistance) {
    // At speed 1 with 16 ms ticks and resistance 1 the steps are 16, 15, 14 and so on, reaching 0
    // on the seventeenth.
    const int32_t raw = int32_t(std::trunc(speed * double(t - lastMoveTime)));
    int32_t s = raw > 0 ? raw - count * resistance : raw + count * resistance;
    ++count;
    lastMoveTime = t;
    if ((s > 0) != (raw > 0) || (s < 0) != (raw < 0)) s = 0;
    return s;
}

}  // namespace vt
