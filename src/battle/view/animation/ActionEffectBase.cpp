#include "battle/view/animation/ActionEffectBase.h"

#include "core/events/GlobalTimer.h"

namespace vt {

int32_t& ActionEffectBase::serial() {
    static int32_t counter = 0;
    return counter;
}

ActionEffectBase::ActionEffectBase(InfoEffectPtr info) : info_(std::move(info)), uuid_(++serial()) {}

ActionEffectBase::~ActionEffectBase() {
    if (pending_) GlobalTimer::instance().removeCallback(startFn(), pending_->cbId);
}

void ActionEffectBase::onAdded() {
    if (blockAddRemove || disposed_) return;
    // A start still waiting keeps waiting (the clip was only moved).
    if (pending_) return;
    const int32_t d = (info_ ? info_->delay : 0) + addedDelay_;
    if (d > 0) {
        pending_ = GlobalTimer::instance().addDelayedCallback(startFn(), d);
        return;
    }
    onDelayedAdded();
}

void ActionEffectBase::onDelayedAdded() {
    pending_ = nullptr;
    MultiLayerMc::onAdded();
}

void ActionEffectBase::pause() {
    MultiLayerMc::pause();
    if (pending_) GlobalTimer::instance().removeCallback(startFn(), pending_->cbId);
}

void ActionEffectBase::resume() {
    MultiLayerMc::resume();
    if (pending_) GlobalTimer::instance().addCallbackAgain(pending_);
}

void ActionEffectBase::dispose() {
    if (disposed_) return;
    disposed_ = true;
    removeFromParent();
    info_ = nullptr;
    if (pending_) GlobalTimer::instance().removeCallback(startFn(), pending_->cbId);
    pending_ = nullptr;
    MultiLayerMc::dispose();
}

}  // namespace vt
