/*
 * Halves the remaining distance to the target on both axes at each step, then lands exactly on it
 * at step _sumFrame and calls cbMoveFinished.
 */
#include "display/UILeftMoveAnimation.h"

#include "display/DisplayProps.h"

#include <cmath>

namespace vt {

UILeftMoveAnimation::UILeftMoveAnimation(AnimContent obj, int32_t targetX, int32_t targetY, int32_t sumFrame)
    : _obj(std::move(obj)), _targetX(targetX), _targetY(targetY), _sumFrame(sumFrame) {}

void UILeftMoveAnimation::step() {
    if (!_obj) {
        unregisterStep();
        return;
    }
    // From 0 to 100, x goes 50, 75, 87, 93, 96, 98, 99 and then stays, since half of 1 truncates
    // to 0; the final assignment closes that gap.
    DisplayProps(_obj.get()).setX(DisplayProps(_obj.get()).x() + std::trunc((_targetX - DisplayProps(_obj.get()).x()) / 2));
    DisplayProps(_obj.get()).setY(DisplayProps(_obj.get()).y() + std::trunc((_targetY - DisplayProps(_obj.get()).y()) / 2));
    if (++_curNum < _sumFrame) return;
    DisplayProps(_obj.get()).setX(_targetX);
    DisplayProps(_obj.get()).setY(_targetY);
    unregisterStep();
    _curNum = 0;
    if (cbMoveFinished) {
        auto cb = cbMoveFinished;
        cb();
    }
}

}  // namespace vt
