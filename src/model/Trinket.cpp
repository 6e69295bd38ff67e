/*
 * Builds trinkets and equips from server records and attaches their design records. A trinket
 * needs its design to exist, whereas an equip is returned whatever the design lookup gives.
 */
#include "model/Trinket.h"

#include "core/Utility.h"
#include "model/RewardData.h"

namespace vt {

void Trinket::initByMsg(const DTrinketInfo& info) {
    DynamicData::initByMsg(info);
    baseAttributes = info.baseAttributes;
    level = info.level;
    // Cleared first so that a repeated init replaces the list instead of appending to it.
    randomAttributes.clear();
    for (const auto& a : info.randomAttributes)
        if (a) randomAttributes.push_back({a->type, a->value});
}

// A trinket without a design id matches nothing.
bool Trinket::checkRewardData(const RewardData& r) const { return dataId && *dataId == r.rewardDataID; }

EquipManager& EquipManager::instance() {
    static EquipManager m;
    return m;
}

TrinketPtr EquipManager::createTrinket(const std::string& dataId, const std::string& uid) {
    auto design = EquipContainer::instance()->readTrinketData(dataId);
    if (!design) {
        Utility::error(this, "添加玩家奖励失败！奖励饰品为" + dataId);
        return nullptr;
    }
    auto t = std::make_shared<Trinket>();
    t->id = uid;
    t->dataId = dataId;
    t->design = std::move(design);
    return t;
}

TrinketPtr EquipManager::createTrinketByInfo(const DTrinketInfo& info) {
    // The design is checked before the record is applied, so an unknown design yields null and no
    // half-filled trinket.
    auto t = createTrinket(info.dataId, info.id);
    if (t) t->initByMsg(info);
    return t;
}

EquipPtr EquipManager::createEquipByInfo(const DEquipInfo& info) {
    auto e = std::make_shared<Equip>();
    e->initByMsg(info);
    e->design = EquipContainer::instance()->readEquipData(info.dataId);
    return e;
}

}  // namespace vt
