/*
 * Runs slow motion in two timer stages: the constructor schedules begin(), begin() lowers the
 * frame rate and starts tick(), and tick() restores the rate.
 */
#include "battle/view/animation/ActionEffectTimeSlow.h"

#include "battle/view/animation/RuntimeFrameRate.h"
#include "battle/view/animation/ScreenEffectFlags.h"

namespace vt {

// The rate to restore is read at construction, not when the slowing begins. A delay of 0 or less
// becomes 1.
ActionEffectTimeSlow::ActionEffectTimeSlow(int32_t delay, int32_t interval)
    : interval_(interval), restoreRate_(RuntimeFrameRate::get()) {
    pending_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &ActionEffectTimeSlow::begin),
                                                               delay > 0 ? delay : 1);
}

ActionEffectTimeSlow::~ActionEffectTimeSlow() { dispose(); }

void ActionEffectTimeSlow::begin() {
    pending_.reset();
    RuntimeFrameRate::set(SLOW_FPS);
    auto entry = std::make_shared<GlobalTimerStruct>();
    entry->byRealTime = false;
    entry->frameInterval = 1;
    entry->bLoop = true;
    counting_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &ActionEffectTimeSlow::tick), entry);
}

void ActionEffectTimeSlow::tick() {
    // With an interval of 2, the first two calls raise the counter to 2 and the third restores the
    // rate.
    if (counter_ >= interval_) {
        counting_.reset();
        RuntimeFrameRate::set(restoreRate_);
        return;
    }
    ++counter_;
}

void ActionEffectTimeSlow::dispose() {
    if (disposed_) return;
    disposed_ = true;
    pending_.reset();
    counting_.reset();
    RuntimeFrameRate::set(restoreRate_);
    ScreenEffectFlags::isTimeSlowed = false;
}

}  // namespace vt
