/*
 * Moves its content along a parabola: each onStep adds gravity to the vertical speed, then both
 * speeds to the position. Once y has passed _horizonY the content is put back on that line, the
 * animation stops and cbFinished runs. Speeds are passed in per second and stored per frame.
 */
#include "display/ParabolaAnimation.h"

#include "core/CoreConstant.h"
#include "core/GlobalTimer.h"
#include "display/DisplayProps.h"

namespace vt {

ParabolaAnimation::ParabolaAnimation(AnimContent content)
    : ManualAnimation(std::move(content), AnimFrameFn(this, &ParabolaAnimation::onStep)) {
    _bSilent = true;
}

ParabolaAnimation::~ParabolaAnimation() {
    GlobalTimer::instance().removeCallback(TimerFn(this, &ParabolaAnimation::resumeLater));
}

// At 30 frames per second, spX 300 would be stored as 10 units per step.
void ParabolaAnimation::initSpeed(double spX, double spY) {
    _speedX = spX / CoreConstant::fps;
    _speedY = spY / CoreConstant::fps;
}

void ParabolaAnimation::modifySpeed(double spX, double spY) {
    _speedX += spX / CoreConstant::fps;
    _speedY += spY / CoreConstant::fps;
}

void ParabolaAnimation::pauseForSometime(int32_t frame) {
    const TimerFn later(this, &ParabolaAnimation::resumeLater);
    // Dropping the earlier callback first restarts the wait, so an older pause cannot end this one
    // early.
    GlobalTimer::instance().removeCallback(later);
    pause();
    GlobalTimer::instance().addDelayedCallback(later, frame);
}

void ParabolaAnimation::dispose() {
    GlobalTimer::instance().removeCallback(TimerFn(this, &ParabolaAnimation::resumeLater));
    if (_content) {
        DisplayProps(_content.get()).setY(_horizonY);
        _content->dispose();
        _content.reset();
    }
    cbFinished = nullptr;
    ManualAnimation::dispose();
}

void ParabolaAnimation::onStep() {
    if (!_content) return;
    // The test precedes the move, so a step that crosses the line leaves the content beyond it
    // until the next step.
    if (DisplayProps(_content.get()).y() > _horizonY) {
        DisplayProps(_content.get()).setY(_horizonY);
        stop(false);
        if (cbFinished) {
            auto keepSelf = weak_from_this().lock();
            // dispose() clears cbFinished, so a copy is what runs.
            auto cb = cbFinished;
            const amf::Value cxt = _cxt;  // the callback may dispose the animation
            cb(cxt);
        }
        return;
    }
    _speedY += _g / CoreConstant::fps;
    DisplayProps(_content.get()).setX(DisplayProps(_content.get()).x() + _speedX);
    DisplayProps(_content.get()).setY(DisplayProps(_content.get()).y() + _speedY);
}

}  // namespace vt
