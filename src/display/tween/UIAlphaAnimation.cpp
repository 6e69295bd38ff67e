/*
 * Moves the object's alpha up or down once per frame, with _isUp holding the direction between
 * steps.
 */
#include "display/tween/UIAlphaAnimation.h"


namespace vt {

bool UIAlphaAnimation::visible() const { return _showObj && _showObj->visible(); }

void UIAlphaAnimation::visible(bool v) {
    if (_showObj) _showObj->setVisible(v);
}

void UIAlphaAnimation::step() {
    if (!_showObj) return;
    _showObj->setAlpha(_showObj->alpha() + (_isUp ? 0.05 : -0.05));
    // Sums of 0.05 seldom hit the ends exactly, so alpha is snapped to 0 or 1 as the direction
    // flips.
    if (!_isUp && _showObj->alpha() <= 0) {
        _showObj->setAlpha(0);
        _isUp = true;
    }
    if (_isUp && _showObj->alpha() >= 1) {
        _showObj->setAlpha(1);
        _isUp = false;
    }
}

}  // namespace vt
