#pragma once
// The hero cards' events: the selected card's hero, or the card whose partner is asked to come in.
#include <cstdint>
#include <memory>
#include <string>

#include "battle/flow/IPanelBattle.h"
#include "display/base/DisplayEvent.h"

namespace vt {

class BattleHeroEvent : public DisplayEvent {
public:
    BattleHeroEvent(const std::string& type, std::shared_ptr<HeroUiData> h) : DisplayEvent(type), hero(std::move(h)) {}
    std::shared_ptr<HeroUiData> hero;
};

class BattleChangeHeroEvent : public DisplayEvent {
public:
    BattleChangeHeroEvent(const std::string& type, int32_t i, std::shared_ptr<BattleHeroUiData> h)
        : DisplayEvent(type), index(i), hero(std::move(h)) {}
    int32_t index = 0;
    std::shared_ptr<BattleHeroUiData> hero;
};

}  // namespace vt
