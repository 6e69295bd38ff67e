#pragma once
// Fades an object in over N frames: alpha from 0, exactly 1 on step N, then cbFinished(param).
#include "display/tween/UIAlphaFadeAnimation.h"

namespace vt {

class UIFadeInAnimation : public UIAlphaFadeAnimation {
public:
    explicit UIFadeInAnimation(int32_t frame = 7) : UIAlphaFadeAnimation(frame, 0, 1) {}
};

}  // namespace vt
