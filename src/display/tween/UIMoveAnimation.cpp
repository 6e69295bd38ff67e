/*
 * Fixes the target height at construction and eases the object down to it, then stops and calls
 * cbFinished.
 */
#include "display/tween/UIMoveAnimation.h"


namespace vt {

UIMoveAnimation::UIMoveAnimation(AnimContent obj, int32_t moveSum) : _target(std::move(obj)) {
    if (_target) _targetY = static_cast<int32_t>(_target->y() + moveSum);
}

void UIMoveAnimation::step() {
    if (!_target) {
        unregisterStep();
        return;
    }
    const double y = _target->y();
    if (y >= _targetY) {
        _target->setY(_targetY);
        unregisterStep();
        if (cbFinished) {
            auto cb = cbFinished;
            cb();
        }
        return;
    }
    // The extra 1 lets the object reach the target instead of only nearing it: 100 away, the first
    // step moves 21.
    _target->setY(y + (_targetY - y) * 0.2 + 1);
}

}  // namespace vt
