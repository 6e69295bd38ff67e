#pragma once
// An endless alpha pulse: 0.05 per frame, turning at 0 and 1. The direction survives stop and start.
#include "display/anim/ManualAnimationEvent.h"
#include "display/tween/FrameTween.h"

namespace vt {

class UIAlphaAnimation : public FrameTween {
public:
    void showObj(AnimContent o) { _showObj = std::move(o); }
    bool visible() const;
    void visible(bool v);
    void start() { registerStep(); }
    void stop() { unregisterStep(); }

protected:
    void step() override;
    AnimContent _showObj;
    bool _isUp = false;
};

}  // namespace vt
