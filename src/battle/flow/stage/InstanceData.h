/*
 * Defines the record of a story stage on top of the common stage fields and connects it to the
 * battle by overriding the monster, block and trigger reads. Its public data members are listed by
 * name for AMF after the base's, while the star total stays out of that list and is worked out
 * from the rules on demand.
 */
#pragma once
// InstanceData: a story stage: its blocks in fight order, star rules and what the stage list shows. Monsters and
// triggers come from the story-line table.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/stage/ArenaBlock.h"
#include "battle/flow/stage/BaseInstanceData.h"
#include "battle/flow/stage/StarRule.h"

namespace vt {

class InstanceData : public BaseInstanceData {
public:
    static inline const std::string ALIAS = "vt.storyline.instance.InstanceData";
    static constexpr int32_t INSTANCE_TYPE_NORMAL = 1;
    static constexpr int32_t INSTANCE_TYPE_ELITE = 2;
    static constexpr int32_t INSTANCE_TYPE_SMALL = 3;

    int32_t type = INSTANCE_TYPE_NORMAL;
    int32_t iconX = 0;
    int32_t iconY = 0;
    int32_t star = 0;
    int32_t challengeTimes = -1;
    int32_t challengeResetHour = 0;
    int32_t challengeResetMinute = 0;
    int32_t energy = 0;
    std::string starDescription;
    std::vector<StarRulePtr> starRuleList;
    int32_t quickBattleStar = 3;
    std::string quickBattleItemId;
    std::vector<std::shared_ptr<RewardData>> dispRewards;
    std::vector<std::string> dispMonsterIds;
    // The position in this list is the block index that readArenaBlock and readTriggerList take,
    // so reordering it changes which block and triggers an index answers.
    std::vector<std::shared_ptr<ArenaBlock>> arenaBlocks;

    // Sum of the rules' stars, worked out once and kept.
    int32_t maxStar();

    MonsterDataPtr readMonsterData(const std::string& dataId) const override;
    // Returns the stage's own block, not a copy, so a scene drawn through the result is kept for
    // later callers too.
    BaseArenaBlockPtr readArenaBlock(int32_t blockIdx) const override;
    // Counts null slots as well, so an index below this amount can still yield a null block.
    int32_t readArenaBlockAmount() const override;
    std::optional<std::vector<TriggerPtr>> readTriggerList(int32_t blockIdx) const override;

    // A new member needs its own line here, or it is not handed to f with the others.
    void fields(amf::Fields& f) override {
        BaseInstanceData::fields(f);
        f("type", type);
        f("iconX", iconX);
        f("iconY", iconY);
        f("star", star);
        f("challengeTimes", challengeTimes);
        f("challengeResetHour", challengeResetHour);
        f("challengeResetMinute", challengeResetMinute);
        f("energy", energy);
        f("starDescription", starDescription);
        f("starRuleList", starRuleList);
        f("quickBattleStar", quickBattleStar);
        f("quickBattleItemId", quickBattleItemId);
        f("dispRewards", dispRewards);
        f("dispMonsterIds", dispMonsterIds);
        f("arenaBlocks", arenaBlocks);
    }

private:
    // Empty until maxStar first runs. Being optional, it lets a total of 0 count as already worked
    // out.
    std::optional<int32_t> maxStar_;
};
using InstanceDataPtr = std::shared_ptr<InstanceData>;

}  // namespace vt
