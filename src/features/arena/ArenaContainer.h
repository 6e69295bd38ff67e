#pragma once
// The arena's design table: its options (free and bought challenges, the cooldown after a lost fight, the rival
// refresh, the shop, the hit-point factor of its battles), the daily reward bands by ladder position, the
// best-position milestones and the one-block stages arena fights are fought on. Rival ranges, the pools of
// non-player entries, shop items and mail texts serve the server and are only carried. Positions are places as
// the player sees them: a smaller number is a better place.
#include <cstdint>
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

// One arena battle stage of a single block; the battle treats every stage of this class as an arena battle.
class ArenaInstanceData : public BaseInstanceData {
public:
    static inline const std::string ALIAS = "vt.arena.ArenaInstanceData";
    BaseArenaBlockPtr block;

    // The only block, whatever the index.
    BaseArenaBlockPtr readArenaBlock(int32_t) const override { return block; }
    int32_t readArenaBlockAmount() const override { return block ? 1 : 0; }
    // No monsters and no triggers: the enemies are the rival's heroes.
    MonsterDataPtr readMonsterData(const std::string&) const override { return nullptr; }
    std::optional<std::vector<TriggerPtr>> readTriggerList(int32_t) const override { return std::nullopt; }
    bool isArenaStage() const override { return true; }

    void fields(amf::Fields& f) override {
        BaseInstanceData::fields(f);
        f("block", block);
    }

    size_t amfSameFields() const override { return sizeof(*this); }
};
using ArenaInstanceDataPtr = std::shared_ptr<ArenaInstanceData>;

class ArenaNpcData : public amf::Typed {
public:
    static inline const std::string ALIAS = "vt.arena.ArenaNpcData";
    std::string dataId;
    int32_t level = 0;
    int32_t strengthen = 0;
    int32_t star = 0;
    VT_FIELDS_OF(amf::Typed, dataId, level, strengthen, star)
    bool amfDynamic() const override { return true; }
};

class ArenaOptions : public amf::Typed {
public:
    static inline const std::string ALIAS = "vt.arena.ArenaOptions";
    int32_t initRankingIndex = 0;
    int32_t openLimitLevel = 0;
    int32_t failCdTime = 0;  // seconds
    int32_t failCdTimeCashPerMinute = 0;
    int32_t freeChallengeAmount = 0;
    int32_t cashChallengeCost = 0;
    int32_t cashChallengeAmount = 0;
    std::string resetTime;
    int32_t rivalRefreshCdTime = 0;  // seconds
    int32_t rivalRefreshIndexLimit = 0;
    std::string indexMailTitle;
    std::string indexMailContent;
    int32_t fightingLockTime = 0;
    std::string indexMailSendTime;
    std::string shopId;
    double hpFactor = 1;
    std::vector<amf::Value> winningRewards;
    std::vector<amf::Value> failingRewards;
    VT_FIELDS_OF(amf::Typed, initRankingIndex, openLimitLevel, failCdTime, failCdTimeCashPerMinute,
                 freeChallengeAmount, cashChallengeCost, cashChallengeAmount, resetTime, rivalRefreshCdTime,
                 rivalRefreshIndexLimit, indexMailTitle, indexMailContent, fightingLockTime, indexMailSendTime,
                 shopId, hpFactor, winningRewards, failingRewards)
    bool amfDynamic() const override { return true; }
};

// Paid each day to a holder of a position from minIndex to the next band's.
class ArenaRewardData : public amf::Typed {
public:
    static inline const std::string ALIAS = "vt.arena.ArenaRewardData";
    int32_t minIndex = 0;
    std::vector<std::shared_ptr<RewardData>> rewards;
    VT_FIELDS_OF(amf::Typed, minIndex, rewards)
    bool amfDynamic() const override { return true; }
};
using ArenaRewardDataPtr = std::shared_ptr<ArenaRewardData>;

// A prize for the best position reaching `index`.
class ArenaPriceData : public amf::Typed {
public:
    static inline const std::string ALIAS = "vt.arena.ArenaPriceData";
    int32_t index = 0;
    std::string name;
    std::string resId;
    std::vector<std::shared_ptr<RewardData>> rewards;
    VT_FIELDS_OF(amf::Typed, index, name, resId, rewards)
    bool amfDynamic() const override { return true; }
};
using ArenaPriceDataPtr = std::shared_ptr<ArenaPriceData>;

class RivalRandomData : public amf::Typed {
public:
    static inline const std::string ALIAS = "vt.arena.RivalRandomData";
    int32_t minIndex = 0;
    std::vector<amf::Value> rivals;
    VT_FIELDS_OF(amf::Typed, minIndex, rivals)
    bool amfDynamic() const override { return true; }
};

class RivalRangeData : public amf::Typed {
public:
    static inline const std::string ALIAS = "vt.arena.RivalRangeData";
    int32_t min = 0;
    int32_t max = 0;
    VT_FIELDS_OF(amf::Typed, min, max)
    bool amfDynamic() const override { return true; }
};

class ArenaContainer : public DesignDataContainer, public ISingletonManager {
public:
    static inline const std::string ALIAS = "vt.arena.ArenaContainer";
    std::vector<amf::Value> rivals;
    std::shared_ptr<RandomBox> npcLibBack;
    std::shared_ptr<RandomBox> npcLibFront;
    std::vector<ArenaRewardDataPtr> indexRewards;  // ascending minIndex
    std::vector<ArenaPriceDataPtr> indexPrices;    // ascending index, the best place first
    std::vector<amf::Value> shopItems;
    std::shared_ptr<ArenaOptions> options = std::make_shared<ArenaOptions>();

    // The table read from its file; an empty one before that.
    static std::shared_ptr<ArenaContainer> instance();
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override;
    static void registerClassAliases();

    // The stage under the id with surrounding blanks trimmed; null for an id that names no arena stage.
    ArenaInstanceDataPtr readInstanceData(const std::string& instanceId) const;
    // The daily reward band of a position: the last band whose minIndex is at most the position, none past the
    // last band's minIndex (the worst position still paid) or before the first.
    ArenaRewardDataPtr readIndexRewards(int32_t index) const;
    // Every stage's id, in the map's order (the server picks one).
    std::vector<std::string> stageIds() const;

    void fields(amf::Fields& f) override {
        DesignDataContainer::fields(f);
        f("rivals", rivals);
        f("npcLibBack", npcLibBack);
        f("npcLibFront", npcLibFront);
        f("indexRewards", indexRewards);
        f("indexPrices", indexPrices);
        f("shopItems", shopItems);
        f("options", options);
    }
    bool amfDynamic() const override { return true; }
};
using ArenaContainerPtr = std::shared_ptr<ArenaContainer>;

}  // namespace vt
