#pragma once
// Eases an object down by a distance: each frame y += (target - y) * 0.2 + 1, until y reaches the target.
#include "display/anim/ManualAnimationEvent.h"
#include "display/tween/FrameTween.h"
#include "platform/runtime/Fn.h"

namespace vt {

class UIMoveAnimation : public FrameTween {
public:
    UIMoveAnimation(AnimContent obj, int32_t moveSum);
    void star() { registerStep(); }

    Fn<void()> cbFinished;

protected:
    void step() override;
    AnimContent _target;
    int32_t _targetY = 0;
};

}  // namespace vt
