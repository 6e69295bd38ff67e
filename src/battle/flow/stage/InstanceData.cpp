/*
 * Answers a story stage's reads: blocks come from its own list, monsters and triggers from the
 * shared story-line table, with triggers reached through the ids on the block.
 */
#include "battle/flow/stage/InstanceData.h"
#include <algorithm>
#include <climits>

#include "battle/flow/stage/StorylineTables.h"

namespace vt {

int32_t InstanceData::maxStar() {
    // Once the total is stored, later changes to starRuleList no longer affect it.
    if (!maxStar_) {
        int64_t sum = 0;
        for (const auto& r : starRuleList)
            if (r) sum += r->star;
        maxStar_ = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    }
    return *maxStar_;
}

MonsterDataPtr InstanceData::readMonsterData(const std::string& dataId) const {
    return StorylineTables::get().readMonsterData(dataId);
}

// An index outside the list, negative ones included, gives null, which readTriggerList turns into
// no triggers.
BaseArenaBlockPtr InstanceData::readArenaBlock(int32_t blockIdx) const {
    if (blockIdx < 0 || static_cast<size_t>(blockIdx) >= arenaBlocks.size()) return nullptr;
    return arenaBlocks[static_cast<size_t>(blockIdx)];
}

int32_t InstanceData::readArenaBlockAmount() const { return static_cast<int32_t>(arenaBlocks.size()); }

std::optional<std::vector<TriggerPtr>> InstanceData::readTriggerList(int32_t blockIdx) const {
    BaseArenaBlockPtr block = readArenaBlock(blockIdx);
    if (!block) return std::nullopt;
    return resolveTriggers(block->triggerIdList);
}

}  // namespace vt
