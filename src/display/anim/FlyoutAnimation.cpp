/*
 * Moves an object in a straight line by adding a fixed per-frame velocity until both axes reach
 * the destination. The velocity comes from the start point, the destination and the speed. Setting
 * the speed or a new destination recomputes it, while start() only takes the start point again,
 * which the arrival test measures against. On arrival the step puts the object exactly on the
 * destination, stops without events and then reports through cbFinished.
 */
#include "display/anim/FlyoutAnimation.h"

#include <algorithm>
#include <cmath>

#include "core/base/CoreConstant.h"

namespace vt {

FlyoutAnimation::FlyoutAnimation(AnimContent content, double destX, double destY)
    : ManualAnimation(std::move(content), AnimFrameFn(this, &FlyoutAnimation::onStep)), _destX(destX), _destY(destY) {
    _bSilent = true;
    takeStartPoint();
}

void FlyoutAnimation::takeStartPoint() {
    if (!_content) return;
    _initX = _content->x();
    _initY = _content->y();
}

void FlyoutAnimation::speedInit(int32_t pixelsPerSecond) {
    _speedInit = pixelsPerSecond;
    computeSpeed();
}

// Splits the speed along the direction, then turns pixels per second into pixels per frame. At 300
// towards a point 30 right and 40 down, the length is 50 and the parts are 180 and 240 before the
// division by fps.
void FlyoutAnimation::computeSpeed() {
    const double dx = _destX - _initX, dy = _destY - _initY;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len != 0) {
        _speedX = _speedInit * dx / len;
        _speedY = _speedInit * dy / len;
    } else {
        _speedX = _speedY = 30;
    }
    _speedX /= CoreConstant::fps;
    _speedY /= CoreConstant::fps;
}

void FlyoutAnimation::resetDestination(double dX, double dY) {
    _destX = dX;
    _destY = dY;
    takeStartPoint();
    computeSpeed();
}

void FlyoutAnimation::resetDestinationX(double dX) {
    _destX = dX;
    if (_content) _initX = _content->x();
    computeSpeed();
}

void FlyoutAnimation::start() {
    takeStartPoint();
    ManualAnimation::start();
}

void FlyoutAnimation::dispose() {
    ManualAnimation::dispose();
    cbFinished = nullptr;
    cbPosChanged = nullptr;
}

void FlyoutAnimation::onStep() {
    if (!_content) return;
    // An axis is done when less than one step remains, or when the position is on or past the
    // destination as seen from the start. From 0 to 100 at 30 a frame, the position 90 leaves 10,
    // so the object lands on 100 instead of overshooting to 120. An axis without distance gives a
    // product of 0 and counts as done.
    auto axisDone = [](double pos, double dest, double init, double velocity) {
        const double remaining = std::abs(pos - dest);
        const double step = std::max(std::abs(velocity), 1.0);
        return remaining < step || (dest - init) * (pos - dest) >= 0;
    };
    // Without a positive speed the object would never get there: it arrives at once.
    const bool arrived = _speedInit <= 0 || (axisDone(_content->x(), _destX, _initX, _speedX) &&
                                             axisDone(_content->y(), _destY, _initY, _speedY));
    if (arrived) {
        _content->setX(_destX);
        _content->setY(_destY);
        stop(false);
        auto keepSelf = weak_from_this().lock();
        if (cbFinished) {
            // A copy, since dispose() empties cbFinished while the call may still be running.
            auto cb = cbFinished;
            const amf::Value cxt = _cxt;  // the callback may dispose the animation
            cb(cxt);
        }
        if (destroyOnFinish) dispose();
        return;
    }
    _content->setX(_content->x() + _speedX);
    _content->setY(_content->y() + _speedY);
    if (cbPosChanged) cbPosChanged(_cxt);
}

}  // namespace vt
