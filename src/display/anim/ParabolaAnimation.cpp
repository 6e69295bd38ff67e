/*
 * Moves a thrown object one step at a time until its y passes the horizon. Speeds come in per
 * second and are kept as steps per frame; each step adds gravity to the vertical one before
 * moving. The horizon must be set before the flight, since it starts as 0.
 */
#include "display/anim/ParabolaAnimation.h"

#include "core/base/CoreConstant.h"
#include "core/events/GlobalTimer.h"

namespace vt {

ParabolaAnimation::ParabolaAnimation(AnimContent content)
    : ManualAnimation(std::move(content), AnimFrameFn(this, &ParabolaAnimation::onStep)) {
    _bSilent = true;
}

ParabolaAnimation::~ParabolaAnimation() = default;

void ParabolaAnimation::initSpeed(double spX, double spY) {
    _speedX = spX / CoreConstant::fps;
    _speedY = spY / CoreConstant::fps;
}

void ParabolaAnimation::modifySpeed(double spX, double spY) {
    _speedX += spX / CoreConstant::fps;
    _speedY += spY / CoreConstant::fps;
}

void ParabolaAnimation::pauseForSometime(int32_t frame) {
    // The earlier timer handle goes first, so a second pause is ended by its own timer.
    resume_.reset();
    pause();
    resume_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &ParabolaAnimation::resumeLater), frame);
}

void ParabolaAnimation::dispose() {
    resume_.reset();
    if (_content) {
        _content->setY(_horizonY);
        _content->dispose();
        _content.reset();
    }
    cbFinished = nullptr;
    ManualAnimation::dispose();
}

void ParabolaAnimation::onStep() {
    if (!_content) return;
    // Larger y is lower, and a y equal to the horizon flies on, so a throw can start on the line
    // itself.
    if (_content->y() > _horizonY) {
        _content->setY(_horizonY);
        stop(false);
        if (cbFinished) {
            // Holds a shared instance until the callback has returned; the callback is copied
            // because dispose clears cbFinished.
            auto keepSelf = weak_from_this().lock();
            auto cb = cbFinished;
            const amf::Value cxt = _cxt;  // the callback may dispose the animation
            cb(cxt);
        }
        return;
    }
    _speedY += _g / CoreConstant::fps;
    _content->setX(_content->x() + _speedX);
    _content->setY(_content->y() + _speedY);
}

}  // namespace vt
