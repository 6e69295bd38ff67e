#pragma once
// The hero screen's event records and the view records of its strengthen and star-up previews and results.
// Events carry the hero view shown when they were raised; the module re-reads the owned hero by its id.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/base/DisplayEvent.h"
#include "widgets/cards/CardUiData.h"
#include "widgets/cards/HeroLvupUiData.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

using HeroUiDataPtr = std::shared_ptr<HeroUiData>;
using SkillUiDataPtr = std::shared_ptr<SkillUiData>;
using HeroLvupUiDataPtr = std::shared_ptr<HeroLvupUiData>;

class HeroEvent : public DisplayEvent {
public:
    explicit HeroEvent(const std::string& type, HeroUiDataPtr h = nullptr) : DisplayEvent(type), hero(std::move(h)) {}
    HeroUiDataPtr hero;
};

class HeroLevelUpEvent : public DisplayEvent {
public:
    explicit HeroLevelUpEvent(const std::string& type, HeroUiDataPtr h = nullptr, HeroLvupUiDataPtr item = nullptr)
        : DisplayEvent(type), hero(std::move(h)), expData(std::move(item)) {}
    HeroUiDataPtr hero;
    HeroLvupUiDataPtr expData;
};

class HeroFragmentEvent : public DisplayEvent {
public:
    explicit HeroFragmentEvent(const std::string& type, HeroUiDataPtr h = nullptr)
        : DisplayEvent(type), hero(std::move(h)) {}
    HeroUiDataPtr hero;
};

class HeroStrengthenQuickBattleEvent : public DisplayEvent {
public:
    explicit HeroStrengthenQuickBattleEvent(const std::string& type, RewardUiDataPtr item = nullptr)
        : DisplayEvent(type), itemData(std::move(item)) {}
    RewardUiDataPtr itemData;
};

// The preview of the next strengthen step.
class StrengthenUiData {
public:
    std::vector<RewardUiDataPtr> strengthenMaterial;
    int32_t strengthenNeedHerolv = 0;
    std::string tipsStr;
    std::optional<std::vector<SkillUiDataPtr>> skillAry;  // the default skill the next quality unlocks
    HeroUiDataPtr nextHero;
};
using StrengthenUiDataPtr = std::shared_ptr<StrengthenUiData>;

// What one strengthen step brought.
class StrengthenResultsUiData {
public:
    std::map<int32_t, double> attributes;  // attribute id -> gain (ids that grew only)
    bool isQualityImprove = false;
    std::vector<SkillUiDataPtr> skillAry;
    int32_t fighting = 0;
};
using StrengthenResultsUiDataPtr = std::shared_ptr<StrengthenResultsUiData>;

// The preview of the next star.
class StarUpUiData {
public:
    std::string tipsStr;
    std::optional<std::vector<SkillUiDataPtr>> skillAry;
    HeroUiDataPtr nextHero;
};
using StarUpUiDataPtr = std::shared_ptr<StarUpUiData>;

}  // namespace vt
