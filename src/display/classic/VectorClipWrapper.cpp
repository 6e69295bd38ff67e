#include "display/classic/VectorClipWrapper.h"

#include <algorithm>

#include "core/events/GlobalTimer.h"
#include "platform/runtime/Clock.h"

namespace vt {

VectorClipWrapper::VectorClipWrapper(overlay::MovieClipPtr clip) : _mc(std::move(clip)) {
    if (_mc) addChild(_mc);
    addEventListener(overlay::Event::ADDED_TO_STAGE, overlay::Listener(this, &VectorClipWrapper::onAddedToStage));
    addEventListener(overlay::Event::REMOVED_FROM_STAGE,
                     overlay::Listener(this, &VectorClipWrapper::onRemovedFromStage));
    // The entry is made once and only parked here: staging registers this same entry again.
    _tStruct = std::make_shared<GlobalTimerStruct>();
    _tStruct->bLoop = true;
    _tStruct->byRealTime = false;
    _tStruct->frameInterval = 1;
    const TimerFn fn(this, &VectorClipWrapper::onFrame);
    frames_ = GlobalTimer::instance().addOwnedCallback(fn, _tStruct);
    frames_.reset();
    if (_mc) _mc->gotoAndStop(_currFrame);
}

void VectorClipWrapper::onAddedToStage(overlay::Event&) {
    _timestamp = runtime::Clock::processMs();
    if (!_tStruct) return;
    if (_tStruct->fn) {
        frames_ = GlobalTimer::instance().addOwnedCallbackAgain(_tStruct);
    } else {
        // Made before the scheduler was attached, the entry was refused and has no function to register again.
        frames_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &VectorClipWrapper::onFrame), _tStruct);
    }
}

void VectorClipWrapper::onRemovedFromStage(overlay::Event&) { frames_.reset(); }

void VectorClipWrapper::onFrame() {
    if (!_mc) return;
    const int64_t now = runtime::Clock::processMs();
    // Whole clip frames of 1000/45 ms, in integers: elapsed * 45 / 1000, halves upward.
    const int64_t scaled = (now - _timestamp) * CLIP_FPS;
    if (scaled < 1000) return;
    const int64_t n = (scaled + 500) / 1000;
    _currFrame = int32_t(std::min<int64_t>(int64_t(_currFrame) + n, _mc->totalFrames()));
    _mc->gotoAndStop(_currFrame);
    _timestamp = now;
}

void VectorClipWrapper::dispose() {
    _mc.reset();
    removeChildren();
    removeEventListener(overlay::Event::ADDED_TO_STAGE, overlay::Listener(this, &VectorClipWrapper::onAddedToStage));
    removeEventListener(overlay::Event::REMOVED_FROM_STAGE,
                        overlay::Listener(this, &VectorClipWrapper::onRemovedFromStage));
    frames_.reset();
    if (_tStruct) _tStruct->dispose();
    _tStruct.reset();
}

}  // namespace vt
