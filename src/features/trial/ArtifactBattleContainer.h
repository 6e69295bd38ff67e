#pragma once
// The artifact trial's design table: chapters (entrances) with their difficulties and stage boxes, the trial's
// own blocks, monsters, monster groups and triggers, and its options (open level, revive costs, fight count
// with its regeneration and daily reset, prices). Its stages draw each spawn's monster from a weighted group
// and strengthen the copies by the stage's attribute factors. Lookups only read; a missing id answers null.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/stage/BaseArenaBlock.h"
#include "battle/flow/stage/BaseInstanceData.h"
#include "battle/flow/stage/MonsterData.h"
#include "battle/flow/stage/StarRule.h"
#include "battle/flow/stage/Trigger.h"
#include "core/base/ISingletonManager.h"
#include "core/base/RandomBox.h"
#include "core/data/DesignDataContainer.h"
#include "model/tables/RewardData.h"

namespace vt {

class ArtifactBattleArenaBlock : public BaseArenaBlock {
public:
    static inline const std::string ALIAS = "vt.artifactbattle.ArtifactBattleArenaBlock";
};
using ArtifactBattleArenaBlockPtr = std::shared_ptr<ArtifactBattleArenaBlock>;

using AttributeFactors = std::map<std::string, double>;

class ArtifactBattleMonsterData : public MonsterData {
public:
    static inline const std::string ALIAS = "vt.artifactbattle.ArtifactBattleMonsterData";
    int32_t point = 0;
    bool isNpc = false;  // allied or neutral: the stage's factors leave it alone
    std::optional<AttributeFactors> attachAttributes;

    // The monster as its base builds it, then each factor multiplies the attribute of its id (not for an npc).
    std::shared_ptr<Monster> createMonster(const std::optional<std::string>& monsterId = std::nullopt) const override;
    std::shared_ptr<ArtifactBattleMonsterData> cloneTrial() const;

    size_t amfSameFields() const override { return sizeof(*this); }
    void fields(amf::Fields& f) override {
        MonsterData::fields(f);
        f("point", point);
        f("isNpc", isNpc);
        f("attachAttributes", attachAttributes);
    }
};
using ArtifactBattleMonsterDataPtr = std::shared_ptr<ArtifactBattleMonsterData>;

class ArtifactBattleInstanceData : public BaseInstanceData {
public:
    static inline const std::string ALIAS = "vt.artifactbattle.ArtifactBattleInstanceData";
    std::optional<std::vector<std::string>> blockIds;
    std::optional<AttributeFactors> attachAttributes;

    bool isArtifactStage() const override { return true; }
    // Each call draws the spawn's monster again (from its group, or the monster of that id) and keeps the copy
    // as the one readMonsterData answers: the battle preloads with the first and builds with the second.
    std::vector<MonsterDataPtr> readMonsterDatas(const std::string& dataId) const override;
    MonsterDataPtr readMonsterData(const std::string& dataId) const override;
    // Every monster of the spawn's group (or the monster of that id), each as a draw would copy it; nothing kept.
    std::vector<MonsterDataPtr> readPossibleMonsterDatas(const std::string& dataId) const override;
    BaseArenaBlockPtr readArenaBlock(int32_t blockIdx) const override;
    int32_t readArenaBlockAmount() const override;
    std::optional<std::vector<TriggerPtr>> readTriggerList(int32_t blockIdx) const override;

    void fields(amf::Fields& f) override {
        BaseInstanceData::fields(f);
        f("blockIds", blockIds);
        f("attachAttributes", attachAttributes);
    }

    size_t amfSameFields() const override { return sizeof(*this); }

private:
    mutable std::map<std::string, ArtifactBattleMonsterDataPtr> monsterRandoms_;
};
using ArtifactBattleInstanceDataPtr = std::shared_ptr<ArtifactBattleInstanceData>;

class ArtifactBattleDifficultyData : public DesignData {
public:
    static inline const std::string ALIAS = "vt.artifactbattle.ArtifactBattleDifficultyData";
    std::string name;
    std::string description;
    std::string resId;
    std::vector<RewardDataPtr> dispRewards;
    int32_t randomRewardAmount = 0;
    std::shared_ptr<RandomBox> randomRewards;
    amf::Value timeFixedRewards;
    int32_t timeRandomRewardAmount = 0;
    std::shared_ptr<RandomBox> timeRandomRewards;
    int32_t pointMax = 0;
    std::shared_ptr<RandomBox> instances;  // the stage box; the server names each fight's stage
    int32_t rewardAmount = 0;
    std::vector<int32_t> rewardAmountBuyPrices;
    std::optional<std::vector<StarRulePtr>> starRuleList;
    int32_t quickBattleStar = 3;
    std::optional<std::vector<std::string>> dispMonsterIds;

    ArtifactBattleInstanceDataPtr readInstanceData(const std::string& instanceId) const;
    // Every stage of the box, in box order.
    std::vector<ArtifactBattleInstanceDataPtr> readInstances() const;
    int32_t readDifficulty() const;
    // The cash price of the next reward count after `count` bought today; -1 when none is for sale.
    int32_t readRewardAmountBuyPrice(int32_t count) const;

    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("name", name);
        f("description", description);
        f("resId", resId);
        f("dispRewards", dispRewards);
        f("randomRewardAmount", randomRewardAmount);
        f("randomRewards", randomRewards);
        f("timeFixedRewards", timeFixedRewards);
        f("timeRandomRewardAmount", timeRandomRewardAmount);
        f("timeRandomRewards", timeRandomRewards);
        f("pointMax", pointMax);
        f("instances", instances);
        f("rewardAmount", rewardAmount);
        f("rewardAmountBuyPrices", rewardAmountBuyPrices);
        f("starRuleList", starRuleList);
        f("quickBattleStar", quickBattleStar);
        f("dispMonsterIds", dispMonsterIds);
    }

    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};
using ArtifactBattleDifficultyDataPtr = std::shared_ptr<ArtifactBattleDifficultyData>;

class ArtifactBattleData : public DesignData {
public:
    static inline const std::string ALIAS = "vt.artifactbattle.ArtifactBattleData";
    int32_t idx = 0;
    std::string name;
    std::string resId;
    std::vector<RewardDataPtr> dispRewards;
    std::vector<ArtifactBattleDifficultyDataPtr> difficultyList;

    ArtifactBattleDifficultyDataPtr readDifficultyData(int32_t difficulty) const;

    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("idx", idx);
        f("name", name);
        f("resId", resId);
        f("dispRewards", dispRewards);
        f("difficultyList", difficultyList);
    }

    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};
using ArtifactBattleDataPtr = std::shared_ptr<ArtifactBattleData>;

class ArtifactBattleOptions : public amf::Typed {
public:
    static inline const std::string ALIAS = "vt.artifactbattle.ArtifactBattleOptions";
    int32_t openLevelLimit = 0;
    std::optional<std::map<std::string, RewardDataPtr>> reviveCost;  // the n-th revive of one fight, n as text
    int32_t challengeTime = 0;
    amf::Value challengeLevelUps;
    std::string resetTime;  // "H:M:S" of the daily reset
    std::string pointTitle;
    std::vector<int32_t> resetCostCashList;
    std::string shopId;
    int32_t fightAmountMax = 0;
    int32_t fightAmountRecoveryTime = 0;  // seconds; 0: no regeneration
    int32_t fightAmountRecoveryValue = 1;
    std::vector<int32_t> fightAmountBuyPrices;
    int32_t fightAmountBuyLimit = 0;  // 0 none, below 0 unlimited, above 0 that many a day
    int32_t rewardAmountMax = 0;

    void fields(amf::Fields& f) override {
        f("openLevelLimit", openLevelLimit);
        f("reviveCost", reviveCost);
        f("challengeTime", challengeTime);
        f("challengeLevelUps", challengeLevelUps);
        f("resetTime", resetTime);
        f("pointTitle", pointTitle);
        f("resetCostCashList", resetCostCashList);
        f("shopId", shopId);
        f("fightAmountMax", fightAmountMax);
        f("fightAmountRecoveryTime", fightAmountRecoveryTime);
        f("fightAmountRecoveryValue", fightAmountRecoveryValue);
        f("fightAmountBuyPrices", fightAmountBuyPrices);
        f("fightAmountBuyLimit", fightAmountBuyLimit);
        f("rewardAmountMax", rewardAmountMax);
    }

    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};
using ArtifactBattleOptionsPtr = std::shared_ptr<ArtifactBattleOptions>;

// Registered so that a table file holding them reads them as typed records; nothing reads their fields.
class ArtifactBattleLevelUpData : public amf::Typed {
public:
    static inline const std::string ALIAS = "vt.artifactbattle.ArtifactBattleLevelUpData";
    int32_t maxTime = 0;
    int32_t upAmount = 0;
    void fields(amf::Fields& f) override {
        f("maxTime", maxTime);
        f("upAmount", upAmount);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

class ArtifactBattleCostMoney : public amf::Typed {
public:
    static inline const std::string ALIAS = "vt.artifactbattle.ArtifactBattleCostMoney";
    int32_t max = 0;
    int32_t paraA = 0;
    int32_t paraB = 0;
    void fields(amf::Fields& f) override {
        f("max", max);
        f("paraA", paraA);
        f("paraB", paraB);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};

class ArtifactBattleContainer : public DesignDataContainer, public ISingletonManager {
public:
    static inline const std::string ALIAS = "vt.artifactbattle.ArtifactBattleContainer";
    std::optional<std::map<std::string, ArtifactBattleArenaBlockPtr>> blocks;
    std::optional<std::map<std::string, ArtifactBattleMonsterDataPtr>> monsters;
    std::optional<std::map<std::string, std::shared_ptr<RandomBox>>> monsterGroups;
    std::optional<std::map<std::string, TriggerPtr>> mapTrigger;
    ArtifactBattleOptionsPtr options;

    static std::shared_ptr<ArtifactBattleContainer> instance();
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override;
    static void registerClassAliases();

    // The chapters in the order of their idx (the table's map has none of its own).
    std::vector<ArtifactBattleDataPtr> readChapterList() const;
    // The id is trimmed.
    ArtifactBattleDataPtr readArtifactBattleData(const std::string& id) const;
    ArtifactBattleDifficultyDataPtr readDifficultyData(const std::string& entranceId, int32_t difficulty) const;
    ArtifactBattleArenaBlockPtr readBlockData(const std::string& blockId) const;
    ArtifactBattleMonsterDataPtr readMonsterData(const std::string& monsterId) const;
    std::shared_ptr<RandomBox> readMonsterGroupData(const std::string& groupId) const;
    TriggerPtr readTrigger(const std::string& triggerId) const;
    // The cost of the reviveAmount-th revive of one fight: its own entry, else the nearest smaller one; none
    // above the table's largest count.
    RewardDataPtr readReviveData(int32_t reviveAmount) const;
    // The cash price of the next fight purchase after `count` today; -1 when buying is off or used up.
    int32_t readFightAmountBuyPrice(int32_t count) const;

    void fields(amf::Fields& f) override {
        DesignDataContainer::fields(f);
        f("blocks", blocks);
        f("monsters", monsters);
        f("monsterGroups", monsterGroups);
        f("mapTrigger", mapTrigger);
        f("options", options);
    }
    bool amfDynamic() const override { return true; }

private:
    mutable int32_t maxReviveAmount_ = -1;
};

}  // namespace vt
