/*
 * Finds VIP rights in two ways: by level within the first VipData record, or by scanning all
 * records for the lowest level that has a given right.
 */
#include "model/tables/VipContainer.h"

#include "core/base/Utility.h"

namespace vt {

std::shared_ptr<VipData> VipContainer::readVipData() const {
    if (!mapDesignData) return nullptr;
    // Records of other classes fail the cast and are skipped, so they may share the map.
    for (const auto& [key, rec] : *mapDesignData)
        if (auto vip = std::dynamic_pointer_cast<VipData>(rec)) return vip;
    return nullptr;
}

std::shared_ptr<VipPrivilegeData> VipContainer::readVipPrivilegeData(int32_t level) const {
    auto vip = readVipData();
    if (!vip) {
        Utility::debug(this, "没有该VIP等级的静态数据: Vip" + std::to_string(level));
        return nullptr;
    }
    // A record without a level map gives null silently; the debug line is only for a missing
    // record.
    if (!vip->vipPrivilegeData) return nullptr;
    auto it = vip->vipPrivilegeData->find(level);
    return it == vip->vipPrivilegeData->end() ? nullptr : it->second;
}

// The flag is a pointer to member, so one scan serves every bool right.
int32_t VipContainer::lowestLevel(bool VipPrivilegeData::*flag) const {
    std::optional<int32_t> best;
    if (!mapDesignData) return -1;
    for (const auto& [key, rec] : *mapDesignData) {
        auto vip = std::dynamic_pointer_cast<VipData>(rec);
        if (!vip || !vip->vipPrivilegeData) continue;
        // The result comes from the level field, not the map key, so all entries are compared
        // instead of stopping at the first match.
        for (const auto& [lv, p] : *vip->vipPrivilegeData)
            if (p && (*p).*flag && (!best || p->level < *best)) best = p->level;
    }
    return best.value_or(-1);
}

int32_t VipContainer::getCanMopupTenTimesLevel() const { return lowestLevel(&VipPrivilegeData::canMopupTenTimes); }
int32_t VipContainer::getCashTrainOpenLevel() const { return lowestLevel(&VipPrivilegeData::dragonCashCultrue); }

}  // namespace vt
