#pragma once
// Base of the frame-count UI tweens: one scheduler entry that calls step() once per display frame. Starting again
// replaces the running entry, so a tween never steps twice in one frame.
#include "core/events/GlobalTimer.h"

namespace vt {

class FrameTween {
public:
    virtual ~FrameTween();
    FrameTween() = default;
    FrameTween(const FrameTween&) = delete;
    FrameTween& operator=(const FrameTween&) = delete;

    bool isRunning() const;

protected:
    // A looping frame-counted entry, due every frame; with byRealTime a looping 1 ms real-time entry without
    // catch-up, which the scheduler raises to one frame time.
    void registerStep(bool byRealTime = false);
    void unregisterStep();
    virtual void step() = 0;

private:
    TimerFn stepFn() { return TimerFn(this, &FrameTween::onStep); }
    TimerHandle step_;  // from registerStep to unregisterStep
    void onStep() { step(); }
};

}  // namespace vt
