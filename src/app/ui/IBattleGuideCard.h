#pragma once
// A hero card of the battle panel as the tutorial's drag demonstration uses it: its display, the guided mark
// and the hooks of a guided press and a completed drag.
#include <memory>
#include <string>

#include "platform/gpu/DisplayObject.h"
#include "platform/runtime/Fn.h"

namespace vt {

class IBattleGuideCard {
public:
    virtual ~IBattleGuideCard() = default;
    virtual gpu::DisplayObjectPtr display() = 0;
    virtual void setGuide(bool v) = 0;  // the guided mark
    virtual void setChangingLeader(bool v) = 0;
    virtual void setCbGuideMouseDown(const Fn<void()>& fn) = 0;
    virtual void setCbGuideChangeHero(const Fn<void(const std::string&)>& fn) = 0;
};

}  // namespace vt
