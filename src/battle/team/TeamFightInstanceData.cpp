/*
 * Gives the battle code one co-op stage through the base stage interface. Blocks are read from the
 * stage's own list, while monster and trigger ids are resolved in the shared TeamFightContainer.
 */
#include "battle/team/TeamFightInstanceData.h"

#include "battle/team/TeamFightContainer.h"

namespace vt {

MonsterDataPtr TeamFightInstanceData::readMonsterData(const std::string& dataId) const {
    return TeamFightContainer::instance()->readMonsterData(dataId);
}

BaseArenaBlockPtr TeamFightInstanceData::readArenaBlock(int32_t blockIdx) const {
    // With three blocks, indexes 0 to 2 answer a block; -1 and 3 answer null.
    if (!arenaBlocks || blockIdx < 0 || static_cast<size_t>(blockIdx) >= arenaBlocks->size()) return nullptr;
    return (*arenaBlocks)[static_cast<size_t>(blockIdx)];
}

int32_t TeamFightInstanceData::readArenaBlockAmount() const {
    return arenaBlocks ? static_cast<int32_t>(arenaBlocks->size()) : 0;
}

std::optional<std::vector<TriggerPtr>> TeamFightInstanceData::readTriggerList(int32_t blockIdx) const {
    BaseArenaBlockPtr block = readArenaBlock(blockIdx);
    if (!block || block->triggerIdList.empty()) return std::nullopt;
    std::vector<TriggerPtr> out;
    auto table = TeamFightContainer::instance();
    // Triggers keep the order of the block's id list, and an id the table does not know is left
    // out.
    for (const auto& id : block->triggerIdList)
        if (auto t = table->readTrigger(id)) out.push_back(t);
    if (out.empty()) return std::nullopt;
    return out;
}

}  // namespace vt
