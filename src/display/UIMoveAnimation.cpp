/*
 * Eases an object down to a y fixed at construction, moveSum beyond where it then stood, and calls
 * cbFinished on arrival.
 */
#include "display/UIMoveAnimation.h"

#include "display/DisplayProps.h"

namespace vt {

UIMoveAnimation::UIMoveAnimation(AnimContent obj, int32_t moveSum) : _target(std::move(obj)) {
    if (_target) _targetY = static_cast<int32_t>(DisplayProps(_target.get()).y() + moveSum);
}

void UIMoveAnimation::step() {
    if (!_target) {
        unregisterStep();
        return;
    }
    const double y = DisplayProps(_target.get()).y();
    if (y >= _targetY) {
        DisplayProps(_target.get()).setY(_targetY);
        unregisterStep();
        if (cbFinished) {
            auto cb = cbFinished;
            cb();
        }
        return;
    }
    // The extra 1 guarantees arrival, as a fifth of a shrinking gap never closes it. From 0 to
    // 100: 21, then 37.8.
    DisplayProps(_target.get()).setY(y + (_targetY - y) * 0.2 + 1);
}

}  // namespace vt
