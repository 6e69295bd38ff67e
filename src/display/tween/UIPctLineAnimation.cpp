/*
 * Sets the bar to a start width plus k steps each frame, then to the exact target. On a level-up
 * the path runs to the full line and on from zero.
 */
#include "display/tween/UIPctLineAnimation.h"

namespace vt {

UIPctLineAnimation::UIPctLineAnimation(std::shared_ptr<PctTarget> obj, int32_t curW, int32_t targetW, int32_t lineW,
                                       bool isLvup)
    : _targetObj(std::move(obj)), _curWidth(curW), _targetWidth(targetW), _lineWidth(lineW), _isLvup(isLvup) {
    // For a level-up from 70 to 45 on a line of 100, the way is 30 + 45 = 75, so each step is 5.
    _dis = (isLvup ? double(lineW) - curW + targetW : double(targetW) - curW) / 15;
}

void UIPctLineAnimation::step() {
    if (!_targetObj) {
        unregisterStep();
        return;
    }
    const int32_t k = _curNum;
    // In that example k = 6 reaches 100: cbIsMax runs once, and from then on a whole line is
    // subtracted, so the bar shows 0, then 5.
    if (_isLvup && !_aniRestart && _curWidth + k * _dis >= _lineWidth) {
        _aniRestart = true;
        if (cbIsMax) {
            auto cb = cbIsMax;
            cb();
        }
    }
    if (k >= playNum) {
        _targetObj->setPct(fraction(_targetWidth));
        unregisterStep();
        return;
    }
    _targetObj->setPct(fraction(_curWidth + k * _dis - (_aniRestart ? _lineWidth : 0)));
    _curNum = k + 1;
}

}  // namespace vt
