/*
 * Answers lookups in the co-op design table, which is one shared object reached through
 * instance(). The design-data loader can build the table, its stages and their blocks only under
 * the aliases registered here. Stages come from the inherited design map, while monsters and
 * triggers have maps of their own that may be absent.
 */
#include "battle/team/TeamFightContainer.h"

#include <algorithm>

#include "battle/team/TeamFightArenaBlock.h"
#include "core/base/Module.h"
#include "core/base/Utility.h"
#include "core/data/DesignInstance.h"

namespace vt {

std::shared_ptr<TeamFightContainer> TeamFightContainer::instance() {
    return DesignInstance<TeamFightContainer>::instance();
}

bool TeamFightContainer::setInstance(const std::shared_ptr<amf::Typed>& inst) {
    return DesignInstance<TeamFightContainer>::take(inst);
}

void TeamFightContainer::registerClassAliases() {
    Module::registerDesignClassAlias<TeamFightContainer>(ALIAS);
    Module::registerDesignClassAlias<TeamFightInstanceData>(TeamFightInstanceData::ALIAS);
    Module::registerDesignClassAlias<TeamFightArenaBlock>(TeamFightArenaBlock::ALIAS);
}

TeamFightInstanceDataPtr TeamFightContainer::readInstData(const std::string& instId) const {
    return readDesignDataAs<TeamFightInstanceData>(instId);
}

const std::vector<TeamFightInstanceDataPtr>& TeamFightContainer::readAllInstByLevel() {
    // The list is cached even when it is empty, so the design map has to be filled before the
    // first call.
    if (!byLevel_) {
        byLevel_.emplace();
        if (mapDesignData)
            for (const auto& [id, d] : *mapDesignData)
                if (auto s = std::dynamic_pointer_cast<TeamFightInstanceData>(d)) byLevel_->push_back(s);
        // The stable sort keeps stages of equal userLv in the order of the design map.
        std::stable_sort(byLevel_->begin(), byLevel_->end(),
                         [](const TeamFightInstanceDataPtr& a, const TeamFightInstanceDataPtr& b) { return a->userLv < b->userLv; });
    }
    return *byLevel_;
}

MonsterDataPtr TeamFightContainer::readMonsterData(const std::optional<std::string>& dataId) const {
    // An absent id and an absent map both answer null, as an unknown id does.
    if (!dataId || !mapMonsters) return nullptr;
    auto it = mapMonsters->find(Utility::trim(*dataId));
    return it == mapMonsters->end() ? nullptr : it->second;
}

TriggerPtr TeamFightContainer::readTrigger(const std::string& dataId) const {
    if (!mapTrigger) return nullptr;
    auto it = mapTrigger->find(dataId);
    return it == mapTrigger->end() ? nullptr : it->second;
}

}  // namespace vt
