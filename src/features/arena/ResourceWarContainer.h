#pragma once
// The resource war's design table: the war's options (bread, costs, the attack window, the hit-point factor, the
// score bands, the bread prices), the one resource point with its level table and level rewards, and the
// one-block stages raids are fought on. The robot ranges and the members marked carried serve the server and are
// only kept. Every lookup answers none when what it names is missing.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/stage/BaseArenaBlock.h"
#include "battle/flow/stage/BaseInstanceData.h"
#include "core/base/ISingletonManager.h"
#include "core/data/DesignDataContainer.h"
#include "model/tables/RewardData.h"
#include "platform/amf/FieldList.h"
#include "platform/amf/Fields.h"
#include "platform/amf/Typed.h"

namespace vt {

// One score band: scores up to maxNumber show the point type's emblem with `star` lit stars.
class ResourceWarIntegralData : public amf::Typed {
public:
    static inline const std::string ALIAS = "vt.resourcewar.ResourceWarIntegralData";
    int32_t level = 0;
    int32_t name = 0;
    int32_t maxNumber = 0;
    int32_t type = 0;  // 1 gold, 2 silver, 3 copper
    int32_t star = 0;
    VT_FIELDS_OF(amf::Typed, level, name, maxNumber, type, star)
    bool amfDynamic() const override { return true; }
};
using ResourceWarIntegralDataPtr = std::shared_ptr<ResourceWarIntegralData>;

class ResourceWarData : public amf::Typed {
public:
    static inline const std::string ALIAS = "vt.resourcewar.ResourceWarData";
    int32_t openLevel = 0;
    int32_t battleTimes = 0;
    int32_t breadMax = 0;
    int32_t timePerBread = 0;  // seconds
    int32_t consumeEveryBattle = 0;
    int32_t battleTime = 0;
    amf::Value numberEveryBattle;
    int32_t fullFailNumber = 0;
    int32_t refreshConsumeMoney = 0;
    double plunderPercent = 0;
    double plunderTotalPercent = 0;
    int32_t protectTime = 0;  // minutes
    double hpFactor = 3;
    int32_t protectIntergration = 0;
    std::map<std::string, ResourceWarIntegralDataPtr> integralData;
    std::vector<int32_t> buyBreadList;
    VT_FIELDS_OF(amf::Typed, openLevel, battleTimes, breadMax, timePerBread, consumeEveryBattle, battleTime,
                 numberEveryBattle, fullFailNumber, refreshConsumeMoney, plunderPercent, plunderTotalPercent,
                 protectTime, hpFactor, protectIntergration, integralData, buyBreadList)
    bool amfDynamic() const override { return true; }

    // The band of a score: the first band, by rising maxNumber, whose maxNumber is at least the score; none
    // above every band.
    ResourceWarIntegralDataPtr readIntegralData(int32_t score) const;
};

class ResourceRewardData : public amf::Typed {
public:
    static inline const std::string ALIAS = "vt.resourcewar.ResourceRewardData";
    int32_t cumulativeCycle = 0;
    std::shared_ptr<RewardData> rewardData;
    VT_FIELDS_OF(amf::Typed, cumulativeCycle, rewardData)
    bool amfDynamic() const override { return true; }
};
using ResourceRewardDataPtr = std::shared_ptr<ResourceRewardData>;

class ResourcePointLevelData : public amf::Typed {
public:
    static inline const std::string ALIAS = "vt.resourcewar.ResourcePointLevelData";
    int32_t level = 0;
    int32_t userLevel = 0;  // the player level needed to upgrade from this level
    int32_t upgradeMoney = 0;
    std::map<std::string, ResourceRewardDataPtr> normalRewardDatas;
    int32_t specialCount = 0;
    std::map<std::string, ResourceRewardDataPtr> specialRewards;
    VT_FIELDS_OF(amf::Typed, level, userLevel, upgradeMoney, normalRewardDatas, specialCount, specialRewards)
    bool amfDynamic() const override { return true; }
};
using ResourcePointLevelDataPtr = std::shared_ptr<ResourcePointLevelData>;

class ResourcePointData : public DesignData {
public:
    static inline const std::string ALIAS = "vt.resourcewar.ResourcePointData";
    int32_t minIntervalTime = 0;    // hours
    int32_t maxCumulativeTime = 0;  // hours
    int32_t resfreshHour = 0;
    std::map<std::string, ResourcePointLevelDataPtr> levelData;  // by the level in decimal
    VT_FIELDS_OF(DesignData, minIntervalTime, maxCumulativeTime, resfreshHour, levelData)
    bool amfDynamic() const override { return true; }
};
using ResourcePointDataPtr = std::shared_ptr<ResourcePointData>;

class ResourceWarRobotData : public amf::Typed {
public:
    static inline const std::string ALIAS = "vt.resourcewar.ResourceWarRobotData";
    int32_t defaultIcon = 0;
    int32_t userLevelA = 0;
    int32_t userLevelB = 0;
    int32_t minCumulativeTime = 0;
    int32_t maxCumulativeTime = 0;
    int32_t minHeroStrengthenLevel = 0;
    int32_t maxHeroStrengthenLevel = 0;
    int32_t minHeroStar = 0;
    int32_t maxHeroStar = 0;
    int32_t minHeroLevel = 0;
    int32_t maxHeroLevel = 0;
    std::vector<amf::Value> robotHeroIdList;
    VT_FIELDS_OF(amf::Typed, defaultIcon, userLevelA, userLevelB, minCumulativeTime, maxCumulativeTime,
                 minHeroStrengthenLevel, maxHeroStrengthenLevel, minHeroStar, maxHeroStar, minHeroLevel,
                 maxHeroLevel, robotHeroIdList)
    bool amfDynamic() const override { return true; }
};

// One raid stage of a single block: no monsters or triggers, the enemies are the target's defence team.
class ResourceWarInstanceData : public BaseInstanceData {
public:
    static inline const std::string ALIAS = "vt.resourcewar.ResourceWarInstanceData";
    BaseArenaBlockPtr block;

    BaseArenaBlockPtr readArenaBlock(int32_t) const override { return block; }
    int32_t readArenaBlockAmount() const override { return block ? 1 : 0; }
    MonsterDataPtr readMonsterData(const std::string&) const override { return nullptr; }
    std::optional<std::vector<TriggerPtr>> readTriggerList(int32_t) const override { return std::nullopt; }
    bool isArenaStage() const override { return true; }

    void fields(amf::Fields& f) override {
        BaseInstanceData::fields(f);
        f("block", block);
    }

    size_t amfSameFields() const override { return sizeof(*this); }
};
using ResourceWarInstanceDataPtr = std::shared_ptr<ResourceWarInstanceData>;

class ResourceWarContainer : public DesignDataContainer, public ISingletonManager {
public:
    static inline const std::string ALIAS = "vt.resourcewar.ResourceWarContainer";
    std::map<std::string, ResourceWarInstanceDataPtr> instanceDataMap;
    std::shared_ptr<ResourceWarData> resourceWarData = std::make_shared<ResourceWarData>();
    std::shared_ptr<ResourceWarRobotData> resourceWarRobotData;

    // The table read from its file; an empty one (options all 0) before that.
    static std::shared_ptr<ResourceWarContainer> instance();
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override;
    static void registerClassAliases();

    ResourceWarInstanceDataPtr readInstanceData(const std::string& stageId) const;
    // The first resource point of the table.
    ResourcePointDataPtr readResourcePointData() const;
    ResourcePointLevelDataPtr readResourcePointLevelData(int32_t level) const;
    ResourceRewardDataPtr readSResourceRewardData(int32_t level, const std::string& rewardId) const;
    ResourceRewardDataPtr readNResourceRewardData(int32_t level, const std::string& rewardId) const;
    // The stage ids, in key order.
    std::vector<std::string> stageIds() const;

    void fields(amf::Fields& f) override {
        DesignDataContainer::fields(f);
        f("instanceDataMap", instanceDataMap);
        f("resourceWarData", resourceWarData);
        f("resourceWarRobotData", resourceWarRobotData);
    }
    bool amfDynamic() const override { return true; }
};

}  // namespace vt
