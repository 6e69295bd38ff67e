/*
 * Rewrites a text field on every frame with a start value plus k equal steps, between a left and a
 * right text. The steps are rounded, so the frame after the last one writes the exact sum instead
 * and stops. Whole-number and one-decimal modes differ only in rounding and in the ".0" they add.
 */
#include "display/tween/UINumberAnimation.h"

#include <charconv>
#include <cmath>

#include "display/text/UITextField.h"

namespace vt {

namespace {
// Cut toward zero to one decimal. The nudge keeps values such as 10.2, whose ten-fold lands a hair below 102
// in binary, from showing as 10.1.
double cutToTenths(double v) { return std::trunc(v * 10 + (v >= 0 ? 1e-9 : -1e-9)) / 10; }
// Infinity equals its own floor, so it has to be ruled out separately.
bool isWhole(double v) { return std::isfinite(v) && v == std::floor(v); }
}  // namespace

UINumberAnimation::UINumberAnimation(std::shared_ptr<UITextField> text, double addNum, std::string leftTxt,
                                     std::string reightTxt)
    : _targetObj(std::move(text)), _addNum(addNum), _leftTxt(std::move(leftTxt)), _rightTxt(std::move(reightTxt)) {}

std::string UINumberAnimation::numberText(double v) {
    if (v == 0) v = 0;  // no "-0"
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

void UINumberAnimation::step() {
    if (!_targetObj) {
        unregisterStep();
        return;
    }
    const int32_t k = _curNum;
    if (k >= playNum) {
        const double last = starNum + _addNum;
        std::string t = numberText(last);
        if (!isInt && isWhole(last)) t += ".0";
        _targetObj->setText(_leftTxt + t + _rightTxt);
        unregisterStep();
        return;
    }
    if (isInt) {
        // Adding 100 in 15 steps gives a step of 6, so the last counted value is 84 above the
        // start and the final frame jumps to 100.
        const double step = playNum > 0 ? std::floor(_addNum / playNum) : 0;
        _targetObj->setText(_leftTxt + numberText(starNum + step * k) + _rightTxt);
    } else {
        const double step = playNum > 0 ? cutToTenths(_addNum / playNum) : 0;
        const double v = starNum + step * k;
        // The sum is cut again because binary steps drift: 0.1 * 3 is slightly over 0.3 and would
        // print with a long tail.
        std::string t = numberText(cutToTenths(v));
        if (isWhole(v)) t += ".0";
        _targetObj->setText(_leftTxt + t + _rightTxt);
    }
    _curNum = k + 1;
}

}  // namespace vt
