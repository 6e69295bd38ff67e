#pragma once
// BaseInstanceData: one fightable stage. Every stage kind extends it and answers the block, monster and trigger
// reads from its own tables; the battle sees every kind only through these reads. The block reads are lookups
// (the battle asks for the current block many times a frame). A kind without an override logs the base's line
// on every call and answers null, 0 or no triggers.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/stage/BaseArenaBlock.h"
#include "battle/flow/stage/MonsterData.h"
#include "battle/flow/stage/Trigger.h"
#include "core/base/RandomBox.h"
#include "model/tables/RewardData.h"

namespace vt {

class BaseInstanceData : public DesignData {
public:
    std::string name;
    std::string description;
    std::string winDescription;
    int32_t fightingNumRecommended = 0;
    std::string resId;
    std::vector<std::string> musicFilename;
    int32_t userLv = 0;
    std::string preInstId;
    int32_t timeLimit = -1;  // seconds; negative: none
    std::vector<std::string> allyPassiveSkillIds;
    std::vector<std::string> enemyPassiveSkillIds;
    std::vector<std::shared_ptr<RewardData>> rewardList;
    int32_t randomDropAmount = 1;
    std::shared_ptr<RandomBox> randomDrops;
    bool bStoryline = false;  // read through a story chapter: story-line rules decide whether scenes play

    int32_t readHeroExpReward() const;
    int32_t readUserExpReward() const;
    virtual MonsterDataPtr readMonsterData(const std::string& dataId) const;
    // The designs a spawn entry of this id may produce.
    virtual std::vector<MonsterDataPtr> readMonsterDatas(const std::string& dataId) const;
    // Every design a spawn entry of this id can ever produce (where readMonsterDatas draws, all it may draw).
    virtual std::vector<MonsterDataPtr> readPossibleMonsterDatas(const std::string& dataId) const {
        return readMonsterDatas(dataId);
    }
    virtual BaseArenaBlockPtr readArenaBlock(int32_t blockIdx) const;
    virtual int32_t readArenaBlockAmount() const;
    // Arena stages answer true: the battle then starts on the allies and fixes every hero's threat.
    virtual bool isArenaStage() const { return false; }
    // Artifact-trial stages answer true: a lost battle then stops and waits for a revive or the exit.
    virtual bool isArtifactStage() const { return false; }
    // Null when the block has no triggers.
    virtual std::optional<std::vector<TriggerPtr>> readTriggerList(int32_t blockIdx) const;
    // Every design of every enabled spawn entry, keyed block_portal_entry_k (k: the index in readMonsterDatas).
    std::map<std::string, MonsterDataPtr> readAllMonsters() const;
    // A music file drawn anew on every call; none when the stage names none.
    std::optional<std::string> readRandomMusicFilename() const;

    void fields(amf::Fields& f) override {
        DesignData::fields(f);
        f("name", name);
        f("description", description);
        f("winDescription", winDescription);
        f("fightingNumRecommended", fightingNumRecommended);
        f("resId", resId);
        f("musicFilename", musicFilename);
        f("userLv", userLv);
        f("preInstId", preInstId);
        f("timeLimit", timeLimit);
        f("allyPassiveSkillIds", allyPassiveSkillIds);
        f("enemyPassiveSkillIds", enemyPassiveSkillIds);
        f("rewardList", rewardList);
        f("randomDropAmount", randomDropAmount);
        f("randomDrops", randomDrops);
        f("bStoryline", bStoryline);
    }
    bool amfDynamic() const override { return true; }

protected:
    // Resolves trigger ids against the story-line table in list order, leaving out ids without a record.
    static std::optional<std::vector<TriggerPtr>> resolveTriggers(const std::vector<std::string>& ids);
};
using BaseInstanceDataPtr = std::shared_ptr<BaseInstanceData>;

}  // namespace vt
