#include "display/tween/UIProgressAnimation.h"

#include "core/base/Utility.h"

namespace vt {

UIProgressAnimation::UIProgressAnimation(std::shared_ptr<PctTarget> obj, double curPct, double targetPct, bool isLvup)
    : _targetObj(std::move(obj)), _curPct(curPct), _targetPct(targetPct), _isLvup(isLvup) {
    _dis = (isLvup ? 1 - curPct + targetPct : targetPct - curPct) / 15;
}

void UIProgressAnimation::play() {
    // A level-up always has something to show (the run up to full), even when nothing is left over.
    if (_targetPct > 0 || _isLvup) {
        registerStep();
        return;
    }
    if (cbFinished) {
        auto cb = cbFinished;
        cb(_targetPct);
    }
}

void UIProgressAnimation::reachMax() {
    _aniRestart = true;
    if (cbIsMax) {
        auto cb = cbIsMax;
        const amf::Value p = param;
        cb(p);
    }
}

void UIProgressAnimation::step() {
    if (!_targetObj) {
        unregisterStep();
        return;
    }
    const int32_t k = _curNum;
    if (!_aniRestart && _curPct + k * _dis >= 1) {
        if (_isLvup)
            reachMax();
        else
            Utility::debug(this, "数据没升级，但是");
    }
    if (k >= playNum) {
        // A level-up passes full even when rounding kept the last steps just below it.
        if (_isLvup && !_aniRestart) reachMax();
        _targetObj->setPct(_targetPct);
        unregisterStep();
        if (cbFinished) {
            auto cb = cbFinished;
            cb(_targetPct);
        }
        return;
    }
    _targetObj->setPct(_curPct + k * _dis - (_aniRestart ? 1 : 0));
    _curNum = k + 1;
}

}  // namespace vt
