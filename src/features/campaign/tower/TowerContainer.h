#pragma once
// The tower's design table: floor groups of one-block floors, numbered from 1 across the whole tower, with the
// monsters and triggers every floor uses, the items whose counts the tower screen shows and the tower shop's
// id. A floor asks this table, not the story table, for its monsters and triggers. Lookups only read; an
// unknown id or number answers null.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/stage/BaseArenaBlock.h"
#include "battle/flow/stage/BaseInstanceData.h"
#include "core/base/ISingletonManager.h"
#include "core/base/OptionalField.h"
#include "core/data/DesignDataContainer.h"

namespace vt {

class TowerBlock : public BaseArenaBlock {
public:
    static inline const std::string ALIAS = "vt.tower.TowerBlock";
};

class TowerInstanceData : public BaseInstanceData {
public:
    static inline const std::string ALIAS = "vt.tower.TowerInstanceData";
    std::optional<std::string> tipsContent;
    std::optional<std::vector<std::shared_ptr<RewardData>>> dailyReward;
    int32_t type = 0;
    int32_t instanceIdx = 0;
    std::shared_ptr<TowerBlock> block;

    MonsterDataPtr readMonsterData(const std::string& dataId) const override;
    BaseArenaBlockPtr readArenaBlock(int32_t blockIdx) const override;
    int32_t readArenaBlockAmount() const override { return block ? 1 : 0; }
    std::optional<std::vector<TriggerPtr>> readTriggerList(int32_t blockIdx) const override;

    void fields(amf::Fields& f) override {
        BaseInstanceData::fields(f);
        f("tipsContent", tipsContent);
        f("dailyReward", dailyReward);
        f("type", type);
        f("instanceIdx", instanceIdx);
        f("block", block);
    }

    size_t amfSameFields() const override { return sizeof(*this); }
};
using TowerInstanceDataPtr = std::shared_ptr<TowerInstanceData>;

class TowerGroupData : public DesignData {
public:
    static inline const std::string ALIAS = "vt.tower.TowerGroupData";
    std::string tResId;
    int32_t idx = 0;
    std::string groupName;
    std::optional<std::vector<TowerInstanceDataPtr>> instanceList;

    TowerInstanceDataPtr readInstanceDataByIdx(int32_t number) const;
    TowerInstanceDataPtr readInstanceDataById(const std::string& floorId) const;

    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("tResId", tResId);
        f("idx", idx);
        f("groupName", groupName);
        f("instanceList", instanceList);
    }

    size_t amfSameFields() const override { return sizeof(*this); }
    bool amfDynamic() const override { return true; }
};
using TowerGroupDataPtr = std::shared_ptr<TowerGroupData>;

class TowerContainer : public DesignDataContainer, public ISingletonManager {
public:
    static inline const std::string ALIAS = "vt.tower.TowerContainer";
    std::optional<std::map<std::string, MonsterDataPtr>> mapMonsters;
    std::optional<std::vector<std::shared_ptr<RewardData>>> uiShowReward;
    std::optional<std::map<std::string, TriggerPtr>> mapTrigger;
    std::string storeId;

    static std::shared_ptr<TowerContainer> instance();
    bool setInstance(const std::shared_ptr<amf::Typed>& inst) override;
    static void registerClassAliases();

    // The group's id is trimmed, the floor's is not.
    TowerInstanceDataPtr readInstanceById(const std::string& groupId, const std::string& floorId) const;
    TowerInstanceDataPtr readInstanceDataByIdx(int32_t number) const;
    // The group holding this very record.
    TowerGroupDataPtr readGroupId(const TowerInstanceData* floor) const;
    MonsterDataPtr readMonsterData(const std::string& id) const;
    TriggerPtr readTrigger(const std::string& id) const;

    void fields(amf::Fields& f) override {
        DesignDataContainer::fields(f);
        f("mapMonsters", mapMonsters);
        f("uiShowReward", uiShowReward);
        f("mapTrigger", mapTrigger);
        f("storeId", storeId);
    }
    bool amfDynamic() const override { return true; }
};
using TowerContainerPtr = std::shared_ptr<TowerContainer>;

}  // namespace vt
