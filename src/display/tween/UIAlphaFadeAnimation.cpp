/*
 * Adds a fixed alpha step per frame and counts steps until the fade is complete; the subclasses
 * only choose the two ends.
 */
#include "display/tween/UIAlphaFadeAnimation.h"


namespace vt {

// The frame count is raised to at least 1 before _alphaDis divides by it, which relies on
// _aniSumFrame being declared first.
UIAlphaFadeAnimation::UIAlphaFadeAnimation(int32_t frame, double fromAlpha, double toAlpha)
    : _aniSumFrame(frame < 1 ? 1 : frame),
      _alphaDis((toAlpha - fromAlpha) / _aniSumFrame),
      _fromAlpha(fromAlpha),
      _toAlpha(toAlpha) {}

void UIAlphaFadeAnimation::start() {
    if (!_showObj) return;
    _showObj->setAlpha(_fromAlpha);
    registerStep();
}

void UIAlphaFadeAnimation::step() {
    if (!_showObj) {
        unregisterStep();
        return;
    }
    _showObj->setAlpha(_showObj->alpha() + _alphaDis);
    if (++_curSumFrame < _aniSumFrame) return;
    // Setting the end value removes the rounding left by repeated sums. The entry and counter are
    // cleared before the callback, so it may call start() again.
    _showObj->setAlpha(_toAlpha);
    unregisterStep();
    _curSumFrame = 0;
    if (cbFinished) {
        auto cb = cbFinished;
        const amf::Value p = param;
        cb(p);
    }
}

}  // namespace vt
