#pragma once
// Moves an object to a point by halving the distance each frame (whole pixels), placing it there on step N.
// Stepped by real time, at most once per display frame.
#include "display/anim/ManualAnimationEvent.h"
#include "display/tween/FrameTween.h"
#include "platform/runtime/Fn.h"

namespace vt {

class UILeftMoveAnimation : public FrameTween {
public:
    UILeftMoveAnimation(AnimContent obj, int32_t targetX, int32_t targetY, int32_t sumFrame = 30);
    void star() { registerStep(true); }

    Fn<void()> cbMoveFinished;

protected:
    void step() override;
    AnimContent _obj;
    int32_t _targetX, _targetY;
    int32_t _sumFrame;
    int32_t _curNum = 0;
};

}  // namespace vt
