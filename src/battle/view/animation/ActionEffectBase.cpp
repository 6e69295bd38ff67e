/*
 * Holds back a clip's stage entry until its delay has passed, then lets the movie start. A waiting
 * start is kept twice: start_ ties it to the timer, and pending_ remembers the entry itself.
 * pause() drops the first and keeps the second, from which resume() registers the same entry
 * again.
 */
#include "battle/view/animation/ActionEffectBase.h"

#include "core/events/GlobalTimer.h"

namespace vt {

int32_t& ActionEffectBase::serial() {
    static int32_t counter = 0;
    return counter;
}

ActionEffectBase::ActionEffectBase(InfoEffectPtr info) : info_(std::move(info)), uuid_(++serial()) {}

ActionEffectBase::~ActionEffectBase() = default;

void ActionEffectBase::onAdded() {
    if (blockAddRemove || disposed_) return;
    // A start still waiting keeps waiting (the clip was only moved).
    if (pending_) return;
    // A descriptor delay of 10 plus an added 5 waits 15 frames; a sum of 0 or less starts the clip
    // within this call.
    const int32_t d = (info_ ? info_->delay : 0) + addedDelay_;
    if (d > 0) {
        start_ = GlobalTimer::instance().addOwnedDelayedCallback(startFn(), d);
        pending_ = start_.entry();
        return;
    }
    onDelayedAdded();
}

void ActionEffectBase::onDelayedAdded() {
    // The start has run and its entry is gone.
    start_.release();
    pending_ = nullptr;
    MultiLayerMc::onAdded();
}

void ActionEffectBase::pause() {
    MultiLayerMc::pause();
    start_.reset();
}

void ActionEffectBase::resume() {
    MultiLayerMc::resume();
    if (pending_) start_ = GlobalTimer::instance().addOwnedCallbackAgain(pending_);
}

void ActionEffectBase::dispose() {
    if (disposed_) return;
    // Set before the clip leaves its parent, so a nested dispose() or onAdded() during the
    // teardown does nothing.
    disposed_ = true;
    removeFromParent();
    info_ = nullptr;
    start_.reset();
    pending_ = nullptr;
    MultiLayerMc::dispose();
}

}  // namespace vt
