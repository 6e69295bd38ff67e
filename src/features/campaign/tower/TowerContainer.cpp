/*
 * Answers the tower's lookups by walking the decoded maps and lists as they stand, with no index
 * beside them. A floor record keeps no pointer to its table: its monster and trigger reads fetch
 * the singleton at each call and so see whichever table is current then. Null entries in a group's
 * floor list are skipped, and where two floors share an id or number the first one met wins.
 */
#include "features/campaign/tower/TowerContainer.h"

#include "core/base/Module.h"
#include "core/base/Utility.h"
#include "core/data/DesignInstance.h"

namespace vt {

MonsterDataPtr TowerInstanceData::readMonsterData(const std::string& dataId) const {
    return TowerContainer::instance()->readMonsterData(dataId);
}

// The index is ignored because a floor has a single block, so each index gives the same one, or
// null for a floor without a block.
BaseArenaBlockPtr TowerInstanceData::readArenaBlock(int32_t) const { return block; }

std::optional<std::vector<TriggerPtr>> TowerInstanceData::readTriggerList(int32_t) const {
    // A caller gets either no list or a list with at least one trigger: ids the table does not
    // know are dropped, and if none is left the answer is nullopt again.
    if (!block || block->triggerIdList.empty()) return std::nullopt;
    std::vector<TriggerPtr> out;
    auto table = TowerContainer::instance();
    for (const auto& id : block->triggerIdList)
        if (auto t = table->readTrigger(id)) out.push_back(t);
    if (out.empty()) return std::nullopt;
    return out;
}

TowerInstanceDataPtr TowerGroupData::readInstanceDataByIdx(int32_t number) const {
    if (!instanceList) return nullptr;
    for (const auto& f : *instanceList)
        if (f && f->instanceIdx == number) return f;
    return nullptr;
}

TowerInstanceDataPtr TowerGroupData::readInstanceDataById(const std::string& floorId) const {
    if (!instanceList) return nullptr;
    for (const auto& f : *instanceList)
        if (f && f->id == floorId) return f;
    return nullptr;
}

std::shared_ptr<TowerContainer> TowerContainer::instance() { return DesignInstance<TowerContainer>::instance(); }

bool TowerContainer::setInstance(const std::shared_ptr<amf::Typed>& inst) { return DesignInstance<TowerContainer>::take(inst); }

// The table, its groups, their floors and the floors' blocks nest in one another, so the four
// names are registered together.
void TowerContainer::registerClassAliases() {
    Module::registerDesignClassAlias<TowerContainer>(ALIAS);
    Module::registerDesignClassAlias<TowerGroupData>(TowerGroupData::ALIAS);
    Module::registerDesignClassAlias<TowerInstanceData>(TowerInstanceData::ALIAS);
    Module::registerDesignClassAlias<TowerBlock>(TowerBlock::ALIAS);
}

TowerInstanceDataPtr TowerContainer::readInstanceById(const std::string& groupId, const std::string& floorId) const {
    auto g = readDesignDataAs<TowerGroupData>(groupId);
    return g ? g->readInstanceDataById(floorId) : nullptr;
}

// Numbers run on across groups, so a group without the number just passes the search on to the
// next.
TowerInstanceDataPtr TowerContainer::readInstanceDataByIdx(int32_t number) const {
    if (!mapDesignData) return nullptr;
    for (const auto& [id, d] : *mapDesignData)
        if (auto g = std::dynamic_pointer_cast<TowerGroupData>(d))
            if (auto f = g->readInstanceDataByIdx(number)) return f;
    return nullptr;
}

// Compares addresses, not ids: a copy of a floor finds no group, so pass the pointer a lookup of
// this table gave, as TowerModule::readInstList does.
TowerGroupDataPtr TowerContainer::readGroupId(const TowerInstanceData* floor) const {
    if (!mapDesignData || !floor) return nullptr;
    for (const auto& [id, d] : *mapDesignData) {
        auto g = std::dynamic_pointer_cast<TowerGroupData>(d);
        if (!g || !g->instanceList) continue;
        for (const auto& f : *g->instanceList)
            if (f.get() == floor) return g;
    }
    return nullptr;
}

MonsterDataPtr TowerContainer::readMonsterData(const std::string& id) const {
    if (!mapMonsters) return nullptr;
    // Spaces around a monster id are cut before the search, while readTrigger looks its id up
    // exactly as given.
    auto it = mapMonsters->find(Utility::trim(id));
    return it == mapMonsters->end() ? nullptr : it->second;
}

TriggerPtr TowerContainer::readTrigger(const std::string& id) const {
    if (!mapTrigger) return nullptr;
    auto it = mapTrigger->find(id);
    return it == mapTrigger->end() ? nullptr : it->second;
}

}  // namespace vt
