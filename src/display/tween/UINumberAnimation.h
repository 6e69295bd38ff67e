#pragma once
// Counts a number text up (or down) by an amount in playNum steps; the step after the last shows the final value.
#include <memory>
#include <string>

#include "display/tween/FrameTween.h"

namespace vt {

class UITextField;

class UINumberAnimation : public FrameTween {
public:
    UINumberAnimation(std::shared_ptr<UITextField> text, double addNum, std::string leftTxt = "",
                      std::string reightTxt = "");
    void play() { registerStep(); }
    void stop() { unregisterStep(); }

    int32_t playNum = 15;
    double starNum = 0;
    bool isInt = true;

    // Shortest decimal text of a number; a whole number has no decimal point.
    static std::string numberText(double v);

protected:
    void step() override;
    std::shared_ptr<UITextField> _targetObj;
    double _addNum;
    std::string _leftTxt, _rightTxt;
    int32_t _curNum = 0;
};

}  // namespace vt
