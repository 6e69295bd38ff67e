/*
 * Answers lookups in the activity design table: groups, the stages inside them, monsters and
 * triggers. Stages hold only ids for their monsters and triggers and resolve them through the
 * container's current instance. Group methods combine the fixed design values with a player's
 * record to work out fights left, cooldown and the next double material. Most lookups return null
 * for missing data, so callers must check.
 */
#include "features/activity/ActivityContainer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/base/Module.h"
#include "core/base/Utility.h"
#include "core/data/DesignInstance.h"

namespace vt {

MonsterDataPtr ActivityInstanceData::readMonsterData(const std::string& dataId) const {
    return ActivityContainer::instance()->readMonsterData(dataId);
}

// A stage has a single block, so the requested index is ignored.
BaseArenaBlockPtr ActivityInstanceData::readArenaBlock(int32_t) const { return block; }

// Ids without a trigger are skipped. When none is left the result is nullopt rather than an empty
// list, so a returned list has at least one entry.
std::optional<std::vector<TriggerPtr>> ActivityInstanceData::readTriggerList(int32_t) const {
    if (!block || block->triggerIdList.empty()) return std::nullopt;
    std::vector<TriggerPtr> out;
    auto table = ActivityContainer::instance();
    for (const auto& id : block->triggerIdList)
        if (auto t = table->readTrigger(id)) out.push_back(t);
    if (out.empty()) return std::nullopt;
    return out;
}

ActivityInstanceDataPtr ActivityGroupData::readInstanceData(const std::string& stageId) const {
    if (!instanceList) return nullptr;
    for (const auto& s : *instanceList)
        if (s && s->id == stageId) return s;
    return nullptr;
}

// The group opens at the lowest userLv among its stages: levels 30, 12 and 20 give 12. Without
// stages it logs the group and returns NO_STAGES_LEVEL.
int32_t ActivityGroupData::readUnlockLevel() const {
    if (!instanceList || instanceList->empty()) {
        Utility::debug(this, "活动组没有内部关卡数据，data id:" + id + ", name:" + name);
        return NO_STAGES_LEVEL;
    }
    int32_t lowest = std::numeric_limits<int32_t>::max();
    for (const auto& s : *instanceList)
        if (s) lowest = std::min(lowest, s->userLv);
    // Still the int32_t maximum if the list holds nothing but null entries.
    return lowest;
}

ActivityMaterialPtr ActivityGroupData::readDoubleMaterial(int32_t index) const {
    // The sign is tested before the cast, because a negative index would turn into a huge size_t.
    if (!materials || index < 0 || static_cast<size_t>(index) >= materials->size()) return nullptr;
    return (*materials)[static_cast<size_t>(index)];
}

// Gives text such as "2/5", or an empty text for a group without a daily limit.
std::string ActivityGroupData::fightsLeftText(const UserActivityGroupData& r) const {
    if (!hasDailyLimit()) return "";
    return std::to_string(fightsLeft(r)) + "/" + std::to_string(challengeTimes);
}

// lastFightTime and nowMs are in milliseconds, challengeCD and the result in whole seconds. With a
// cooldown of 60 and 12500 ms passed, 47.5 is left and 47 is returned. A lastFightTime of 0 or
// less means no cooldown.
int32_t ActivityGroupData::cooldownLeft(const UserActivityGroupData& r, double nowMs) const {
    if (r.lastFightTime <= 0) return 0;
    const double passed = nowMs - r.lastFightTime;
    if (passed >= double(challengeCD) * 1000) return 0;
    return static_cast<int32_t>(std::trunc(challengeCD - passed / 1000));
}

ActivityMaterialPtr ActivityGroupData::nextDoubleMaterial(const UserActivityGroupData& r) const {
    if (readDoubleTimes() <= r.doubleTimes) return nullptr;
    // The number of doubles already used is the index of the next material: after two uses it is
    // entry 2, the third.
    return readDoubleMaterial(r.doubleTimes);
}

std::shared_ptr<ActivityContainer> ActivityContainer::instance() { return DesignInstance<ActivityContainer>::instance(); }

bool ActivityContainer::setInstance(const std::shared_ptr<amf::Typed>& inst) {
    return DesignInstance<ActivityContainer>::take(inst);
}

void ActivityContainer::registerClassAliases() {
    Module::registerDesignClassAlias<ActivityContainer>(ALIAS);
    Module::registerDesignClassAlias<ActivityGroupData>(ActivityGroupData::ALIAS);
    Module::registerDesignClassAlias<ActivityInstanceData>(ActivityInstanceData::ALIAS);
    Module::registerDesignClassAlias<ActivityArenaBlock>(ActivityArenaBlock::ALIAS);
    Module::registerDesignClassAlias<ActivityMaterial>(ActivityMaterial::ALIAS);
    TimeRange::registerClassAlias();
}

// Built on the first call and then kept, so later changes to mapDesignData do not show in it.
// Entries of other types are left out.
const std::vector<ActivityGroupDataPtr>& ActivityContainer::readGroupList() {
    if (!groups_) {
        groups_.emplace();
        if (mapDesignData)
            for (const auto& [id, d] : *mapDesignData)
                if (auto g = std::dynamic_pointer_cast<ActivityGroupData>(d)) groups_->push_back(g);
        // The stable sort keeps groups with equal idx in the order the map gave them.
        std::stable_sort(groups_->begin(), groups_->end(), [](const auto& a, const auto& b) { return a->idx < b->idx; });
    }
    return *groups_;
}

ActivityGroupDataPtr ActivityContainer::readGroupData(const std::string& groupId) const {
    return readDesignDataAs<ActivityGroupData>(groupId);
}

// Null for an unknown group as well as for an unknown stage, so the caller cannot tell which id
// was wrong.
ActivityInstanceDataPtr ActivityContainer::readInstanceData(const std::string& groupId, const std::string& stageId) const {
    auto g = readGroupData(groupId);
    return g ? g->readInstanceData(stageId) : nullptr;
}

MonsterDataPtr ActivityContainer::readMonsterData(const std::string& id) const {
    if (!mapMonsters) return nullptr;
    // Monster ids are trimmed before the lookup, so spaces around an id in the design data do no
    // harm; the keys themselves must have none.
    auto it = mapMonsters->find(Utility::trim(id));
    return it == mapMonsters->end() ? nullptr : it->second;
}

// The id is used exactly as given, without the trimming done for monsters.
TriggerPtr ActivityContainer::readTrigger(const std::string& id) const {
    if (!mapTrigger) return nullptr;
    auto it = mapTrigger->find(id);
    return it == mapTrigger->end() ? nullptr : it->second;
}

}  // namespace vt
