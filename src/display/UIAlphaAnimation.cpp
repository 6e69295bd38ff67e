/*
 * Pulses an object's alpha between 0 and 1 in steps of 0.05, reversing at each end.
 */
#include "display/UIAlphaAnimation.h"

#include "display/DisplayProps.h"

namespace vt {

bool UIAlphaAnimation::visible() const { return _showObj && DisplayProps(_showObj.get()).visible(); }

void UIAlphaAnimation::visible(bool v) {
    if (_showObj) DisplayProps(_showObj.get()).setVisible(v);
}

void UIAlphaAnimation::step() {
    if (!_showObj) return;
    DisplayProps(_showObj.get()).setAlpha(DisplayProps(_showObj.get()).alpha() + (_isUp ? 0.05 : -0.05));
    // Going down from 0.03 gives -0.02, which is set to 0 before turning, so the next step shows
    // 0.05.
    if (!_isUp && DisplayProps(_showObj.get()).alpha() <= 0) {
        DisplayProps(_showObj.get()).setAlpha(0);
        _isUp = true;
    }
    if (_isUp && DisplayProps(_showObj.get()).alpha() >= 1) {
        DisplayProps(_showObj.get()).setAlpha(1);
        _isUp = false;
    }
}

}  // namespace vt
