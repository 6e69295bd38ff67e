#pragma once
// The engine under every countdown widget: a clock (a local duration on the runtime clock less the time paused,
// or a moment of server time), a one-second tick held by an owned handle, and the face's two steps, drawing a
// time left above zero and the end. The widgets are thin faces that read the time left in their own rounding
// and draw it in their own format.
//
// A tick reads the time left; at or below zero the tick is disarmed and the face's end runs (it may destroy the
// countdown's owner, so nothing of the core is touched after it); otherwise the face draws it, and a one-shot
// tick is armed again.
#include <cstdint>
#include <functional>

#include "core/events/GlobalTimer.h"
#include "widgets/counters/PauseClock.h"

namespace vt {

class CountdownCore {
public:
    enum class Clock { Local, Server };
    // Rearmed: a one-shot entry armed again after each tick, so a slow frame delays the next tick instead of
    // bunching them. Looping: one looping entry, which keeps an even beat (except after a resume, which starts
    // the beat afresh).
    enum class Tick { Rearmed, Looping };

    CountdownCore(Clock clock, Tick tick) : clock_(clock), tick_(tick) {}
    CountdownCore(const CountdownCore&) = delete;
    CountdownCore& operator=(const CountdownCore&) = delete;

    // The face: the whole seconds left (its own rounding of remainingMs or elapsedMs), drawing them (above
    // zero), and the end.
    std::function<int64_t()> secondsLeft;
    std::function<void(int64_t)> show;
    std::function<void()> finish;

    // Takes the tick out and, on the local clock, starts the clock afresh; the face then draws its first state
    // and arms.
    void restart();
    void arm();
    void disarm() { entry_.reset(); }
    // Local clock only; true when the call changed the state (an unbalanced pause or resume changes nothing).
    bool pause();
    bool resume();
    bool running() const { return entry_.pending(); }

    // Server clock: the end moment (server milliseconds).
    void setEndTime(double t) { endTime_ = t; }
    double endTime() const { return endTime_; }
    // Milliseconds of the local clock's run (pauses left out), truncated to 32 bits as the faces read them.
    int64_t elapsedMs() const { return int32_t(pauseClock_.elapsed()); }
    // The server clock read at the last tick (or restart).
    double now() const { return now_; }
    // Milliseconds left on the server clock at the last reading.
    double remainingMs() const { return endTime_ - now_; }
    // Reads the server clock again.
    double readNow();

private:
    void onTick();
    void armWith(bool keepAvg);

    Clock clock_;
    Tick tick_;
    double endTime_ = 0, now_ = 0;
    PauseClock pauseClock_;
    TimerHandle entry_;
};

}  // namespace vt
