/*
 * Eases an object toward a fixed point over a set number of steps, then reports through
 * cbMoveFinished.
 */
#include "display/tween/UILeftMoveAnimation.h"


#include <cmath>

namespace vt {

UILeftMoveAnimation::UILeftMoveAnimation(AnimContent obj, int32_t targetX, int32_t targetY, int32_t sumFrame)
    : _obj(std::move(obj)), _targetX(targetX), _targetY(targetY), _sumFrame(sumFrame) {}

void UILeftMoveAnimation::step() {
    if (!_obj) {
        unregisterStep();
        return;
    }
    // Truncation stalls the move one pixel short: from 100 away the distance goes 50, 25, 13, 7,
    // 4, 2, 1 and stays there until the last step places the object.
    _obj->setX(_obj->x() + std::trunc((_targetX - _obj->x()) / 2));
    _obj->setY(_obj->y() + std::trunc((_targetY - _obj->y()) / 2));
    if (++_curNum < _sumFrame) return;
    _obj->setX(_targetX);
    _obj->setY(_targetY);
    unregisterStep();
    _curNum = 0;
    if (cbMoveFinished) {
        auto cb = cbMoveFinished;
        cb();
    }
}

}  // namespace vt
