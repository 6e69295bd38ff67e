#include "display/tween/FrameTween.h"

#include "core/events/GlobalTimer.h"

namespace vt {

FrameTween::~FrameTween() { unregisterStep(); }

bool FrameTween::isRunning() const {
    return GlobalTimer::instance().hasCallback(const_cast<FrameTween*>(this)->stepFn());
}

void FrameTween::registerStep(bool byRealTime) {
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
    GlobalTimer::instance().addCallback(stepFn(), e);
}

void FrameTween::unregisterStep() { GlobalTimer::instance().removeCallback(stepFn()); }

}  // namespace vt
