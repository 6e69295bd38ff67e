#pragma once
// Fills a segmented bar from one width to another (whole pixels) in playNum steps, wrapping once with a level-up.
#include <memory>

#include "display/tween/FrameTween.h"
#include "display/tween/PctTarget.h"
#include "platform/runtime/Fn.h"

namespace vt {

class UIPctLineAnimation : public FrameTween {
public:
    UIPctLineAnimation(std::shared_ptr<PctTarget> obj, int32_t curW, int32_t targetW, int32_t lineW, bool isLvup);
    void play() { registerStep(); }

    int32_t playNum = 15;
    Fn<void()> cbIsMax;

protected:
    void step() override;
    double fraction(double w) const { return _lineWidth > 0 ? w / _lineWidth : 0; }
    std::shared_ptr<PctTarget> _targetObj;
    int32_t _curWidth, _targetWidth, _lineWidth;
    bool _isLvup;
    double _dis;
    bool _aniRestart = false;
    int32_t _curNum = 0;
};

}  // namespace vt
