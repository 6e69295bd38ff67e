/*
 * Registers the task classes and looks tasks up by id. getTaskTypeById and readTask go through the
 * maps in one order: mapEveryDayBonus, mapDesignData, mapInstBonus, mapMainlineBonus; a task found
 * in an earlier map hides one with the same id in a later map. mainLineTasks joins the last three
 * into one list, whose entries are the table's own shared records, so a change made through the
 * list would reach the table.
 */
#include "model/tables/BonusContainer.h"

#include "core/base/Utility.h"

namespace vt {

void BonusContainer::registerTypes() {
    Utility::registerClassAlias<BonusContainer>("vt.bonus.BonusContainer");
    Utility::registerClassAlias<BonusBasicData>("vt.bonus.BonusBasicData");
    Utility::registerClassAlias<BonusContentData>("vt.bonus.BonusContentData");
    Utility::registerClassAlias<BonusEveryDayData>("vt.bonus.BonusEveryDayData");
    Utility::registerClassAlias<BonusLevelData>("vt.bonus.BonusLevelData");
    Utility::registerClassAlias<BonusInstanceData>("vt.bonus.BonusInstanceData");
    Utility::registerClassAlias<BonusMailData>("vt.bonus.BonusMailData");
    Utility::registerClassAlias<BonusMainlineData>("vt.bonus.BonusMainlineData");
    Utility::registerClassAlias<EnergySendData>("vt.bonus.EnergySendData");
}

int32_t BonusContainer::getTaskTypeById(const std::string& id) const {
    // A null record does not end the search here; the next map is tried. readTask stops at the
    // first map that has the id, even when the record there is null.
    if (auto it = mapEveryDayBonus.find(id); it != mapEveryDayBonus.end() && it->second) return it->second->type();
    // The inherited map holds general design records, hence the cast before the task type can be
    // read.
    if (mapDesignData)
        if (auto it = mapDesignData->find(id); it != mapDesignData->end())
            if (auto t = std::dynamic_pointer_cast<BonusBasicData>(it->second)) return t->type();
    if (auto it = mapInstBonus.find(id); it != mapInstBonus.end() && it->second) return it->second->type();
    if (auto it = mapMainlineBonus.find(id); it != mapMainlineBonus.end() && it->second) return it->second->type();
    // A window is matched by its own id and answers with the constant, whatever its type field
    // holds.
    for (const auto& w : sendPowerData)
        if (w && w->id == id) return BONUS_TYPE_GET_ENERGY;
    // A task without content also has type 0, so 0 alone does not prove the id unknown.
    return 0;
}

std::vector<BonusBasicDataPtr> BonusContainer::mainLineTasks() const {
    std::vector<BonusBasicDataPtr> out;
    if (mapDesignData)
        for (const auto& [id, rec] : *mapDesignData)
            if (auto t = std::dynamic_pointer_cast<BonusBasicData>(rec)) out.push_back(t);
    for (const auto& [id, t] : mapInstBonus)
        if (t) out.push_back(t);
    for (const auto& [id, t] : mapMainlineBonus)
        if (t) out.push_back(t);
    return out;
}

BonusBasicDataPtr BonusContainer::readTask(const std::string& id) const {
    if (auto it = mapEveryDayBonus.find(id); it != mapEveryDayBonus.end()) return it->second;
    if (mapDesignData)
        if (auto it = mapDesignData->find(id); it != mapDesignData->end())
            return std::dynamic_pointer_cast<BonusBasicData>(it->second);
    if (auto it = mapInstBonus.find(id); it != mapInstBonus.end()) return it->second;
    if (auto it = mapMainlineBonus.find(id); it != mapMainlineBonus.end()) return it->second;
    // The energy windows are not task records, so a window's id gives null here although
    // getTaskTypeById answers 90 for it.
    return nullptr;
}

}  // namespace vt
