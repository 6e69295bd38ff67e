#pragma once
// Fades an object out over N frames: alpha from 1, exactly 0 on step N, then cbFinished(param).
#include "display/tween/UIAlphaFadeAnimation.h"

namespace vt {

class UIFadeOutAnimation : public UIAlphaFadeAnimation {
public:
    explicit UIFadeOutAnimation(int32_t frame = 7) : UIAlphaFadeAnimation(frame, 1, 0) {}
};

}  // namespace vt
