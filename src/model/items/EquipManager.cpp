/*
 * Makes armor and trinket records and hands each back as a fresh shared pointer; where a piece is
 * kept is left to the caller. Where the design table is checked, an id it lacks is only logged and
 * the record still comes back, so callers need no null test. Both trinket paths meet in
 * newTrinket, which is told whether the design is known instead of looking the id up itself.
 */
#include "model/items/EquipManager.h"

#include "core/base/Utility.h"

namespace vt {

EquipManager& EquipManager::instance() {
    static EquipManager m;
    return m;
}

EquipPtr EquipManager::createEquip(const std::string& dataId, const std::string& guid, int32_t strengthenCount) {
    auto e = std::make_shared<Equip>();
    e->id = guid;
    e->dataId = dataId;
    // A negative count leaves the record's own default standing; 0 is written like any other
    // count.
    if (strengthenCount >= 0) e->strengthenCount = strengthenCount;
    if (!EquipContainer::instance()->readEquipData(dataId)) Utility::error(this, "Equip Data is null! dataId:" + dataId);
    return e;
}

EquipPtr EquipManager::createEquipByInfo(const DEquipInfo& info) {
    auto e = std::make_shared<Equip>();
    e->initByMsg(info);
    return e;
}

TrinketPtr EquipManager::createTrinket(const std::string& dataId, const std::string& guid) {
    return newTrinket(dataId, guid, EquipContainer::instance()->readTrinketData(dataId) != nullptr);
}

TrinketPtr EquipManager::newTrinket(const std::string& dataId, const std::string& guid, bool designKnown) {
    auto t = std::make_shared<Trinket>();
    t->id = guid;
    t->dataId = dataId;
    if (!designKnown) Utility::error(this, "Trinket Data is null! dataId:" + dataId);
    return t;
}

TrinketPtr EquipManager::createTrinketByInfo(const DTrinketInfo& info) {
    // One look-up of the design serves the check and the fill (a login reads thousands of trinkets).
    const auto design = EquipContainer::instance()->readTrinketData(info.dataId);
    auto t = newTrinket(info.dataId, info.id, design != nullptr);
    t->initByMsg(info, design.get());
    return t;
}

}  // namespace vt
