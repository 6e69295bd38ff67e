/*
 * Ties the arena's design table to its shared instance, registers the class aliases its data is
 * stored under, and answers lookups on it: a stage by id, a daily reward band by ladder position,
 * the ids of the stages. The lookups leave the table unchanged.
 */
#include "features/arena/ArenaContainer.h"

#include "battle/flow/stage/StageDataClasses.h"
#include "core/base/Module.h"
#include "core/base/Utility.h"
#include "core/data/DesignInstance.h"

namespace vt {

std::shared_ptr<ArenaContainer> ArenaContainer::instance() { return DesignInstance<ArenaContainer>::instance(); }

bool ArenaContainer::setInstance(const std::shared_ptr<amf::Typed>& inst) { return DesignInstance<ArenaContainer>::take(inst); }

void ArenaContainer::registerClassAliases() {
    registerStageDataClasses();  // the stages nest blocks, points and rewards
    Module::registerDesignClassAlias<ArenaContainer>(ALIAS);
    Module::registerDesignClassAlias<ArenaInstanceData>(ArenaInstanceData::ALIAS);
    Module::registerDesignClassAlias<ArenaNpcData>(ArenaNpcData::ALIAS);
    Module::registerDesignClassAlias<ArenaOptions>(ArenaOptions::ALIAS);
    Module::registerDesignClassAlias<ArenaPriceData>(ArenaPriceData::ALIAS);
    Module::registerDesignClassAlias<ArenaRewardData>(ArenaRewardData::ALIAS);
    Module::registerDesignClassAlias<RivalRandomData>(RivalRandomData::ALIAS);
    Module::registerDesignClassAlias<RivalRangeData>(RivalRangeData::ALIAS);
}

ArenaInstanceDataPtr ArenaContainer::readInstanceData(const std::string& instanceId) const {
    return readDesignDataAs<ArenaInstanceData>(Utility::trim(instanceId));
}

ArenaRewardDataPtr ArenaContainer::readIndexRewards(int32_t index) const {
    // With bands starting at 1, 2, 11 and 501, position 7 gets the band of 2 and 501 the last one,
    // while 502 and 0 get none. The backward walk relies on ascending minIndex and skips null
    // entries.
    if (indexRewards.empty() || !indexRewards.back() || index > indexRewards.back()->minIndex) return nullptr;
    for (auto it = indexRewards.rbegin(); it != indexRewards.rend(); ++it)
        if (*it && (*it)->minIndex <= index) return *it;
    return nullptr;
}

// The cast leaves out null entries and rows of other classes; without a map the list is empty.
std::vector<std::string> ArenaContainer::stageIds() const {
    std::vector<std::string> out;
    if (mapDesignData)
        for (const auto& [id, d] : *mapDesignData)
            if (std::dynamic_pointer_cast<ArenaInstanceData>(d)) out.push_back(id);
    return out;
}

}  // namespace vt
