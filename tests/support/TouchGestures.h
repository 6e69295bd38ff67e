#pragma once
// Gestures a player makes, for screen tests on a stage: a horizontal swipe as a page list reads it (a press, two
// moves and the release 100 ms later on the manual clock).
#include "platform/gpu/TouchProcessor.h"
#include "platform/runtime/Clock.h"

namespace vt::test {

inline void swipe(gpu::TouchProcessor& touches, runtime::ManualClock& clock, double x, double y, double dx) {
    touches.touch(0, gpu::TouchPhase::BEGAN, x, y);
    clock.advance(100);
    touches.touch(0, gpu::TouchPhase::MOVED, x + dx / 2, y);
    touches.touch(0, gpu::TouchPhase::MOVED, x + dx, y);
    touches.touch(0, gpu::TouchPhase::ENDED, x + dx, y);
}

}  // namespace vt::test
