/*
 * Answers the tutorial battle's lookups by id from GuideContainer: scenes for the block, monsters
 * and triggers for the stage. A missing table or an empty scene id yields null.
 */
#include "features/tutorial/GuideInstanceData.h"

#include "features/tutorial/GuideContainer.h"

namespace vt {

StoryScriptPtr GuideArenaBlock::aniEnter() const {
    auto table = GuideContainer::instance();
    return table && !aniEnterId.empty() ? table->readScriptData(aniEnterId) : nullptr;
}

StoryScriptPtr GuideArenaBlock::aniExit() const {
    auto table = GuideContainer::instance();
    return table && !aniExitId.empty() ? table->readScriptData(aniExitId) : nullptr;
}

MonsterDataPtr GuideInstanceData::readMonsterData(const std::string& dataId) const {
    auto table = GuideContainer::instance();
    return table ? table->readMonsterData(dataId) : nullptr;
}

BaseArenaBlockPtr GuideInstanceData::readArenaBlock(int32_t) const { return block; }

std::optional<std::vector<TriggerPtr>> GuideInstanceData::readTriggerList(int32_t) const {
    auto table = GuideContainer::instance();
    // Block and table are both tested before triggerIdList is read, since either may be null; the
    // caller then gets nullopt rather than an empty vector.
    if (!block || !table || block->triggerIdList.empty()) return std::nullopt;
    std::vector<TriggerPtr> out;
    for (const std::string& id : block->triggerIdList)
        if (TriggerPtr t = table->readTrigger(id)) out.push_back(t);
    if (out.empty()) return std::nullopt;
    return out;
}

}  // namespace vt
