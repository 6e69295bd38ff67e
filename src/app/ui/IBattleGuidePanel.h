#pragma once
// What the tutorial's battle highlights use of the battle panel (the battle screen implements it).
#include <memory>
#include <string>

#include "app/ui/IBattleGuideCard.h"

namespace vt {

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
