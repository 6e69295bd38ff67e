#pragma once
// The activity dungeons' design table: groups of stages fought a limited number of times a day, with a
// cool-down between fights and optional double-reward fights paid in items, and the monsters and triggers of
// their one-block stages. Also the rules the controller derives from a group and the player's record of it
// (fights left, cool-down left, the next double fight's cost). Lookups only read; a missing id answers null.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/stage/BaseArenaBlock.h"
#include "battle/flow/stage/BaseInstanceData.h"
#include "core/base/ISingletonManager.h"
#include "core/base/TimeRange.h"
#include "core/data/DesignDataContainer.h"
#include "model/user/UserActivityGroupData.h"

namespace vt {

class ActivityArenaBlock : public BaseArenaBlock {
public:
    static inline const std::string ALIAS = "vt.activity.ActivityArenaBlock";
};

class ActivityMaterial : public amf::Typed {
public:
    static inline const std::string ALIAS = "vt.activity.ActivityMaterial";
    int32_t type = -1;
    std::optional<std::string> dataId;
    int32_t amount = 0;
    void fields(amf::Fields& f) override {
        f("type", type);
        f("dataId", dataId);
        f("amount", amount);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};
using ActivityMaterialPtr = std::shared_ptr<ActivityMaterial>;

class ActivityInstanceData : public BaseInstanceData {
public:
    static inline const std::string ALIAS = "vt.activity.ActivityInstanceData";
    std::shared_ptr<ActivityArenaBlock> block;
    MonsterDataPtr readMonsterData(const std::string& dataId) const override;
    BaseArenaBlockPtr readArenaBlock(int32_t blockIdx) const override;
    int32_t readArenaBlockAmount() const override { return block ? 1 : 0; }
    std::optional<std::vector<TriggerPtr>> readTriggerList(int32_t blockIdx) const override;
    void fields(amf::Fields& f) override {
        BaseInstanceData::fields(f);
        f("block", block);
    }
    size_t amfSameFields() const override { return sizeof(*this); }
};
using ActivityInstanceDataPtr = std::shared_ptr<ActivityInstanceData>;

class ActivityGroupData : public DesignData {
public:
    static inline const std::string ALIAS = "vt.activity.ActivityGroupData";
    static constexpr int32_t NO_STAGES_LEVEL = 999;
    std::string name;
    std::string description;
    int32_t idx = 0;
    std::optional<std::string> resId;
    int32_t challengeTimes = -1;  // fights a day; below 0: no limit
    std::optional<std::vector<ActivityMaterialPtr>> materials;  // the k-th double fight of a day costs element k
    int32_t challengeCD = 0;  // seconds between two fights
    int32_t refreshHour = 0;
    int32_t refreshMinute = 0;
    std::optional<std::string> openDescription;
    std::shared_ptr<TimeRange> openTime;  // carried in the table, read by no client rule
    std::optional<std::vector<ActivityInstanceDataPtr>> instanceList;

    ActivityInstanceDataPtr readInstanceData(const std::string& stageId) const;
    // The lowest stage level; 999 (logged) for a group without stages.
    int32_t readUnlockLevel() const;
    int32_t readDoubleTimes() const { return materials ? static_cast<int32_t>(materials->size()) : 0; }
    ActivityMaterialPtr readDoubleMaterial(int32_t index) const;

    // --- the rules on the player's record of this group; `nowMs` is the server time
    bool hasDailyLimit() const { return challengeTimes >= 0; }
    int32_t fightsLeft(const UserActivityGroupData& r) const { return challengeTimes - r.dailyTimes; }
    // "3/5": fights left of the daily count; "" without a limit.
    std::string fightsLeftText(const UserActivityGroupData& r) const;
    int32_t cooldownLeft(const UserActivityGroupData& r, double nowMs) const;
    // The next double fight's cost, or null when none is left today.
    ActivityMaterialPtr nextDoubleMaterial(const UserActivityGroupData& r) const;

    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("name", name);
        f("description", description);
        f("idx", idx);
        f("resId", resId);
        f("challengeTimes", challengeTimes);
        f("materials", materials);
        f("challengeCD", challengeCD);
        f("refreshHour", refreshHour);
        f("refreshMinute", refreshMinute);
        f("openDescription", openDescription);
        f("openTime", openTime);
        f("instanceList", instanceList);
    }

    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};
using ActivityGroupDataPtr = std::shared_ptr<ActivityGroupData>;

class ActivityContainer : public DesignDataContainer, public ISingletonManager {
public:
    static inline const std::string ALIAS = "vt.activity.ActivityContainer";
    std::optional<std::map<std::string, MonsterDataPtr>> mapMonsters;
    std::optional<std::map<std::string, TriggerPtr>> mapTrigger;

    static std::shared_ptr<ActivityContainer> instance();
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override;
    static void registerClassAliases();

    // By idx, built once and then the same list.
    const std::vector<ActivityGroupDataPtr>& readGroupList();
    // The id is trimmed.
    ActivityGroupDataPtr readGroupData(const std::string& groupId) const;
    ActivityInstanceDataPtr readInstanceData(const std::string& groupId, const std::string& stageId) const;
    // Monster ids are trimmed, trigger ids are not.
    MonsterDataPtr readMonsterData(const std::string& id) const;
    TriggerPtr readTrigger(const std::string& id) const;

    void fields(amf::Fields& f) override {
        DesignDataContainer::fields(f);
        f("mapMonsters", mapMonsters);
        f("mapTrigger", mapTrigger);
    }
    bool amfDynamic() const override { return true; }

private:
    std::optional<std::vector<ActivityGroupDataPtr>> groups_;
};

}  // namespace vt
