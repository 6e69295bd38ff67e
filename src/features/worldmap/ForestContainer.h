#pragma once
// The world map's one design table: the pages (groups of areas), the areas with their grid sizes, costs and boss
// brackets, the reward sets, the fight stages of cells and bosses with their monsters and triggers, and the
// global options. Read once from its design file, then only read: every lookup hands out the shared records,
// and an id without a record answers null.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/stage/BaseArenaBlock.h"
#include "battle/flow/stage/BaseInstanceData.h"
#include "core/base/ISingletonManager.h"
#include "core/base/RandomBox.h"
#include "core/data/DesignDataContainer.h"
#include "model/tables/RewardData.h"
#include "platform/amf/FieldList.h"

namespace vt {

class ForestArenaBlock : public BaseArenaBlock {
public:
    static inline const std::string ALIAS = "vt.forest.ForestArenaBlock";
};

// A monster cell's, a guard cell's or a boss's stage: one block whose monsters and triggers are the table's.
class ForestInstanceData : public BaseInstanceData {
public:
    static inline const std::string ALIAS = "vt.forest.ForestInstanceData";
    std::shared_ptr<ForestArenaBlock> block;
    std::string bossId;

    MonsterDataPtr readMonsterData(const std::string& dataId) const override;
    BaseArenaBlockPtr readArenaBlock(int32_t blockIdx) const override;
    int32_t readArenaBlockAmount() const override { return block ? 1 : 0; }
    std::optional<std::vector<TriggerPtr>> readTriggerList(int32_t blockIdx) const override;

    void fields(amf::Fields& f) override {
        BaseInstanceData::fields(f);
        f("block", block);
        f("bossId", bossId);
    }

    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};
using ForestInstanceDataPtr = std::shared_ptr<ForestInstanceData>;

class ForestOptions : public amf::Typed {
public:
    static inline const std::string ALIAS = "vt.forest.ForestOptions";
    int32_t actionPointMax = 0;
    int32_t actionPointResumeTime = 0;
    int32_t bossEscapeTime = 0;
    int32_t bossRewardReceiveTime = 0;
    std::string resetTime;
    int32_t bossFightAmount = 0;
    int32_t bossFightTimeout = 0;
    int32_t actionPointBuyCount = 0;
    int32_t actionPointBuyAmount = 0;
    std::vector<int32_t> actionPointBuyCash;
    int32_t userBossAmountLimit = 0;
    std::vector<int32_t> showAllCostCash;
    VT_FIELDS_OF(amf::Typed, actionPointMax, actionPointResumeTime, bossEscapeTime, bossRewardReceiveTime, resetTime,
                 bossFightAmount, bossFightTimeout, actionPointBuyCount, actionPointBuyAmount, actionPointBuyCash,
                 userBossAmountLimit, showAllCostCash)
    bool amfDynamic() const override { return true; }
};

class ForestEvent : public amf::Typed {
public:
    static inline const std::string ALIAS = "vt.forest.ForestEvent";
    int32_t type = 0;
    int32_t minAmount = 0;
    int32_t maxAmount = 0;
    VT_FIELDS_OF(amf::Typed, type, minAmount, maxAmount)
};

class ForestRewardData : public DesignData {
public:
    static inline const std::string ALIAS = "vt.forest.ForestRewardData";
    std::optional<std::vector<RewardDataPtr>> dropList;
    std::shared_ptr<RandomBox> randomDrops;

    // The fixed drops, then the random entries as they stand, at most `amount`, each lit by `light`.
    std::vector<RewardUiDataPtr> readRewardUiDataList(int32_t amount, bool light) const;
    RewardUiDataPtr readFirstRewardUiData(bool light) const;
    // The random drop of that id; an empty id finds nothing.
    RewardDataPtr readRandomDrop(const std::string& rewardId) const;
    // Every random drop, in entry order (what the server draws from).
    std::vector<RewardDataPtr> randomDropList() const;

    VT_FIELDS_OF(DesignData, dropList, randomDrops)
    bool amfDynamic() const override { return true; }
};
using ForestRewardDataPtr = std::shared_ptr<ForestRewardData>;

class ForestBossData : public amf::Typed {
public:
    static inline const std::string ALIAS = "vt.forest.ForestBossData";
    std::string instanceId;
    std::string discoverRewardId;
    std::string attenderRewardId;
    std::string damageToperRewardId;
    VT_FIELDS_OF(amf::Typed, instanceId, discoverRewardId, attenderRewardId, damageToperRewardId)
};
using ForestBossDataPtr = std::shared_ptr<ForestBossData>;

class ForestBossLevelData : public amf::Typed {
public:
    static inline const std::string ALIAS = "vt.forest.ForestBossLevelData";
    int32_t userLevel = 0;
    std::shared_ptr<RandomBox> bossDatas;
    VT_FIELDS_OF(amf::Typed, userLevel, bossDatas)
};
using ForestBossLevelDataPtr = std::shared_ptr<ForestBossLevelData>;

class ForestData : public DesignData {
public:
    static inline const std::string ALIAS = "vt.forest.ForestData";
    std::string name;
    std::string description;
    int32_t limitUserLevel = 0;
    int32_t costActionPoint = 0;
    int32_t areaWidth = 0;
    int32_t areaHeight = 0;
    int32_t startX = 0;
    int32_t startY = 0;
    int32_t startRange = 0;
    int32_t exitDistance = 0;
    std::string blankRewardId;
    amf::Value rewardEvents;
    amf::Value normalInstanceEvents;
    double bossProb = 0;
    std::optional<std::vector<ForestBossLevelDataPtr>> bossLevelDatas;
    int32_t bossCreateCd = 0;
    int32_t bossActionPoint = 0;
    std::vector<std::string> nothingTips;

    // The boss a finder of that level found on that stage: the first bracket that holds the level, then its
    // entry of that stage.
    ForestBossDataPtr readBossData(int32_t finderLevel, const std::string& instanceId) const;
    // The bracket a finder of that level draws from; null above every bracket.
    ForestBossLevelDataPtr readBossLevel(int32_t finderLevel) const;

    VT_FIELDS_OF(DesignData, name, description, limitUserLevel, costActionPoint, areaWidth, areaHeight, startX,
                 startY, startRange, exitDistance, blankRewardId, rewardEvents, normalInstanceEvents, bossProb,
                 bossLevelDatas, bossCreateCd, bossActionPoint, nothingTips)
    bool amfDynamic() const override { return true; }
};
using ForestDataPtr = std::shared_ptr<ForestData>;

struct ForestEntranceUiData;
struct ForestMapUiData;

class ForestEntranceData : public amf::Typed {
public:
    static inline const std::string ALIAS = "vt.forest.ForestEntranceData";
    std::string forestId;
    std::string iconId;
    std::string bgId;
    int32_t x = 0;
    int32_t y = 0;
    // The area's view for the player of that level.
    std::shared_ptr<ForestEntranceUiData> readUiData(int32_t playerLevel) const;
    VT_FIELDS_OF(amf::Typed, forestId, iconId, bgId, x, y)
};
using ForestEntranceDataPtr = std::shared_ptr<ForestEntranceData>;

class ForestGroupData : public DesignData {
public:
    static inline const std::string ALIAS = "vt.forest.ForestGroupData";
    std::string resId;
    std::vector<ForestEntranceDataPtr> instances;
    std::shared_ptr<ForestMapUiData> readUiData(int32_t playerLevel) const;
    VT_FIELDS_OF(DesignData, resId, instances)
    bool amfDynamic() const override { return true; }
};
using ForestGroupDataPtr = std::shared_ptr<ForestGroupData>;

class ForestContainer : public DesignDataContainer, public ISingletonManager {
public:
    static inline const std::string ALIAS = "vt.forest.ForestContainer";
    std::vector<ForestGroupDataPtr> groups;
    std::map<std::string, ForestRewardDataPtr> rewards;
    std::map<std::string, ForestInstanceDataPtr> instances;
    std::optional<std::map<std::string, MonsterDataPtr>> monsters;
    std::optional<std::map<std::string, TriggerPtr>> mapTrigger;
    std::shared_ptr<ForestOptions> options = std::make_shared<ForestOptions>();

    static std::shared_ptr<ForestContainer> instance();
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override;
    // The table's classes in their fixed order, then the random box they nest.
    static void registerClassAliases();

    // The area id is trimmed; stage and reward-set ids are exact.
    ForestDataPtr readForestData(const std::optional<std::string>& id) const;
    ForestInstanceDataPtr readForestInstanceData(const std::string& id) const;
    ForestRewardDataPtr readForestRewardData(const std::string& id) const;
    MonsterDataPtr readMonsterData(const std::optional<std::string>& id) const;
    TriggerPtr readTrigger(const std::string& id) const;
    // The price of the next purchase after `count` today: the last price holds for every further one.
    int32_t readActionPointBuyCash(int32_t count) const;
    // An entry of a price list by a count, the last entry beyond it; 0 for an empty list.
    static int32_t priceAt(const std::vector<int32_t>& prices, int32_t count);

    void fields(amf::Fields& f) override {
        DesignDataContainer::fields(f);
        f("groups", groups);
        f("rewards", rewards);
        f("instances", instances);
        f("monsters", monsters);
        f("mapTrigger", mapTrigger);
        f("options", options);
    }
    bool amfDynamic() const override { return true; }
};
using ForestContainerPtr = std::shared_ptr<ForestContainer>;

}  // namespace vt

namespace vt {

// Hands the world map's design values to the player record's rules (action-point cap and regeneration, daily
// reset, purchases, reveal prices, area sizes).
void installForestRules();

}  // namespace vt
