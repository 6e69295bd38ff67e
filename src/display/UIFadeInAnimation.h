#pragma once
// Fades an object in over N frames: alpha from 0, exactly 1 on step N, then cbFinished(param).
#include <memory>

#include "display/ManualAnimationEvent.h"
#include "display/FrameTween.h"
#include "platform/amf/Value.h"
#include "platform/runtime/Fn.h"

namespace vt {

class UIFadeInAnimation : public FrameTween {
public:
    explicit UIFadeInAnimation(int32_t frame = 7);
    void showObj(AnimContent o) { _showObj = std::move(o); }
    void start();
    void stop() { unregisterStep(); }

    amf::Value param{amf::Null{}};
    Fn<void(const amf::Value&)> cbFinished;

protected:
    void step() override;
    AnimContent _showObj;
    int32_t _aniSumFrame;
    int32_t _curSumFrame = 0;
    double _alphaDis;
};

}  // namespace vt
