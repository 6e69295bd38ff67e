#pragma once
// Fills a progress bar from one fraction to another in playNum steps; with a level-up the fill runs to full
// (cbIsMax), starts again from empty and ends on the target.
#include <memory>

#include "display/tween/FrameTween.h"
#include "display/tween/PctTarget.h"
#include "platform/amf/Value.h"
#include "platform/runtime/Fn.h"

namespace vt {

class UIProgressAnimation : public FrameTween {
public:
    UIProgressAnimation(std::shared_ptr<PctTarget> obj, double curPct, double targetPct, bool isLvup = false);
    void play();
    void stop() { unregisterStep(); }

    int32_t playNum = 15;
    amf::Value param{amf::Null{}};
    // Called with param (null when none was given).
    Fn<void(const amf::Value&)> cbIsMax;
    Fn<void(double)> cbFinished;

protected:
    void step() override;
    void reachMax();
    std::shared_ptr<PctTarget> _targetObj;
    double _curPct, _targetPct;
    bool _isLvup;
    double _dis;
    bool _aniRestart = false;
    int32_t _curNum = 0;
};

}  // namespace vt
