#pragma once
// What the tutorial's battle highlights use of the battle panel and its hero cards (the battle screens
// implement these).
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

class IBattleGuidePanel {
public:
    virtual ~IBattleGuidePanel() = default;
    // The x of the hero's card in the battle panel.
    virtual double getX(const std::string& heroId) = 0;
    // The hero's card, or null.
    virtual std::shared_ptr<IBattleGuideCard> getBattleHero(const std::string& heroId) = 0;
    // Puts a lifted card back in its place.
    virtual void showBattleHero(const std::shared_ptr<IBattleGuideCard>& card) = 0;
};

}  // namespace vt
