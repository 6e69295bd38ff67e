#pragma once
// The view records of the world-map pages and the UI event records of the world-map screen: what the views
// draw from and what they hand to the module.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/view/result/ResultHeroUiData.h"
#include "display/base/DisplayEvent.h"
#include "widgets/cards/RewardUiData.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

// One area on a page.
struct ForestEntranceUiData {
    std::string forestId;
    std::string forestRes;
    std::string name;
    bool isOpen = false;
    int32_t levelLimit = 0;
};
using ForestEntranceUiDataPtr = std::shared_ptr<ForestEntranceUiData>;

// One page of the world map, an entry of the page list.
struct ForestMapUiData : ListItemData {
    std::vector<ForestEntranceUiDataPtr> entranceAry;
    std::string mapRes;
};
using ForestMapUiDataPtr = std::shared_ptr<ForestMapUiData>;

// A killed boss in the reward list.
struct ForestBossBonusUiData {
    std::string id;
    std::shared_ptr<HeroUiData> boss;
    std::string finder;
    double damage = 0;
    bool isFinder = false;
    std::string forestName;
    std::vector<RewardUiDataPtr> bonuseAry;
    bool isRecive = false;
    int32_t rank = 0;
};
using ForestBossBonusUiDataPtr = std::shared_ptr<ForestBossBonusUiData>;

// One row of the damage ranking.
struct ForestBossDamageUiData {
    std::string nickName;
    std::string smallResID;
    std::string commonResID;
    double damagePct = 0;
};
using ForestBossDamageUiDataPtr = std::shared_ptr<ForestBossDamageUiData>;

class ForestEntranceEvent : public DisplayEvent {
public:
    using DisplayEvent::DisplayEvent;
    ForestEntranceUiDataPtr entranceData;
};

class ForestSearchEvent : public DisplayEvent {
public:
    using DisplayEvent::DisplayEvent;
    int32_t xIndex = 0;
    int32_t yIndex = 0;
    ForestEntranceUiDataPtr forestData;
};

class ForestBossEvent : public DisplayEvent {
public:
    using DisplayEvent::DisplayEvent;
    ForestBossUiDataPtr bossData;
};

class ForestBossBonuseEvent : public DisplayEvent {
public:
    using DisplayEvent::DisplayEvent;
    ForestBossBonusUiDataPtr bonusData;
};

}  // namespace vt
