/*
 * Lowers an object's alpha from 1 to 0 in equal steps, then unregisters and calls cbFinished with
 * param. With frame 4 each step takes off 0.25.
 */
#include "display/UIFadeOutAnimation.h"

#include "display/DisplayProps.h"

namespace vt {

UIFadeOutAnimation::UIFadeOutAnimation(int32_t frame) : _aniSumFrame(frame < 1 ? 1 : frame), _alphaDis(1.0 / _aniSumFrame) {}

void UIFadeOutAnimation::start() {
    if (!_showObj) return;
    DisplayProps(_showObj.get()).setAlpha(1);
    registerStep();
}

void UIFadeOutAnimation::step() {
    if (!_showObj) {
        unregisterStep();
        return;
    }
    DisplayProps(_showObj.get()).setAlpha(DisplayProps(_showObj.get()).alpha() - _alphaDis);
    if (++_curSumFrame < _aniSumFrame) return;
    // Repeated subtraction can leave a rounding remainder, so the last step writes exactly 0.
    DisplayProps(_showObj.get()).setAlpha(0);
    unregisterStep();
    _curSumFrame = 0;
    if (cbFinished) {
        auto cb = cbFinished;
        const amf::Value p = param;
        cb(p);
    }
}

}  // namespace vt
