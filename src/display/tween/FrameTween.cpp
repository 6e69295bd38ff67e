/*
 * Keeps one scheduler entry alive through the handle step_, which also answers isRunning.
 * Subclasses start it with registerStep and end it with unregisterStep, often from inside their
 * own step.
 */
#include "display/tween/FrameTween.h"

#include "core/events/GlobalTimer.h"

namespace vt {

FrameTween::~FrameTween() = default;

bool FrameTween::isRunning() const { return step_.pending(); }

void FrameTween::registerStep(bool byRealTime) {
    // The old entry goes first, so a restart may also switch between frame and real time.
    unregisterStep();
    auto e = std::make_shared<GlobalTimerStruct>();
    e->bLoop = true;
    e->byRealTime = byRealTime;
    if (byRealTime) {
        e->interval = 1;
        e->keepAvgTime = false;
    } else {
        e->frameInterval = 1;
    }
    step_ = GlobalTimer::instance().addOwnedCallback(stepFn(), e);
}

void FrameTween::unregisterStep() { step_.reset(); }

}  // namespace vt
