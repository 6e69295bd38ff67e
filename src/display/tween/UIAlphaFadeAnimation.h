#pragma once
// Shared body of the frame-count fades: alpha steps from one end to the other over N frames, lands exactly on the
// end on step N, then cbFinished(param).
#include <memory>

#include "display/anim/ManualAnimationEvent.h"
#include "display/tween/FrameTween.h"
#include "platform/amf/Value.h"
#include "platform/runtime/Fn.h"

namespace vt {

class UIAlphaFadeAnimation : public FrameTween {
public:
    void showObj(AnimContent o) { _showObj = std::move(o); }
    void start();
    void stop() { unregisterStep(); }

    amf::Value param{amf::Null{}};
    Fn<void(const amf::Value&)> cbFinished;

protected:
    UIAlphaFadeAnimation(int32_t frame, double fromAlpha, double toAlpha);
    void step() override;
    AnimContent _showObj;
    int32_t _aniSumFrame;
    int32_t _curSumFrame = 0;
    double _alphaDis;  // signed step per frame

private:
    double _fromAlpha;
    double _toAlpha;
};

}  // namespace vt
