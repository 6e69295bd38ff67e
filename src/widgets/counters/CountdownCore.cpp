/*
 * Runs the one-second tick on GlobalTimer: restart drops the old entry and resets the clock, arm
 * places a new one, and onTick asks the face for the seconds left, then calls show or finish. The
 * face must set all three functions before the first tick, since calling an empty std::function
 * throws.
 */
#include "widgets/counters/CountdownCore.h"

#include "core/base/Utility.h"

namespace vt {

namespace {
constexpr int32_t kTickMs = 1000;
}  // namespace

double CountdownCore::readNow() { return now_ = Utility::getServerTime(); }

void CountdownCore::restart() {
    disarm();
    if (clock_ == Clock::Local) pauseClock_.start();
    else readNow();
}

void CountdownCore::arm() { armWith(false); }

void CountdownCore::armWith(bool keepAvg) {
    const TimerFn fn(this, &CountdownCore::onTick);
    if (tick_ == Tick::Rearmed) {
        entry_ = GlobalTimer::instance().addOwnedDelayedCallback(fn, kTickMs, true);
        return;
    }
    auto e = std::make_shared<GlobalTimerStruct>();
    e->interval = kTickMs;
    e->bLoop = true;
    e->keepAvgTime = keepAvg;
    entry_ = GlobalTimer::instance().addOwnedCallback(fn, e);
}

bool CountdownCore::pause() {
    if (!pauseClock_.pause()) return false;
    disarm();
    return true;
}

bool CountdownCore::resume() {
    if (!pauseClock_.resume()) return false;
    armWith(true);
    return true;
}

void CountdownCore::onTick() {
    // Read once per tick, so that secondsLeft and show work from the same moment.
    if (clock_ == Clock::Server) readNow();
    const int64_t left = secondsLeft();
    if (left <= 0) {
        // Disarmed before finish, so that a countdown restarted from the end callback keeps its
        // new entry.
        disarm();
        finish();  // may destroy the owner: nothing of this after it
        return;
    }
    show(left);
    if (tick_ == Tick::Rearmed) arm();
}

}  // namespace vt
