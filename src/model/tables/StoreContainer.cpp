/*
 * Runs the shop table's two searches, by player level and by shop kind, and registers an alias for
 * each of its classes.
 */
#include "model/tables/StoreContainer.h"

#include "core/base/Utility.h"

namespace vt {

bool LibraryCondition::fits(int32_t level) const {
    if (type != CommodityData::OPEN_LEVEL) return true;
    // Both bounds are inclusive: 10 to 20 takes 10 and 20, while 10 to -1 takes every level from
    // 10 up.
    return (minLevel == -1 || level >= minLevel) && (maxLevel == -1 || level <= maxLevel);
}

LibraryConditionPtr ShopData::getLibraryCondition(int32_t level) const {
    // List order decides: a condition of a type other than OPEN_LEVEL always fits, so those after
    // it are never reached.
    for (const auto& c : libraryList)
        if (c && c->fits(level)) return c;
    return nullptr;
}

ShopDataPtr StoreContainer::readShopDataByKind(int32_t kind) const {
    // Ids sort as text, so of two shops of one kind "10" is found before "9".
    for (const auto& [id, shop] : shopMap)
        if (shop && shop->kind == kind) return shop;
    return nullptr;
}

void StoreContainer::registerTypes() {
    Utility::registerClassAlias<StoreContainer>("vt.store.StoreContainer");
    Utility::registerClassAlias<CommodityData>("vt.store.CommodityData");
    Utility::registerClassAlias<RefreshPolicy>("vt.store.RefreshPolicy");
    Utility::registerClassAlias<ShopData>("vt.store.ShopData");
    Utility::registerClassAlias<BuyConsumption>("vt.store.BuyConsumption");
    Utility::registerClassAlias<RefreshTime>("vt.store.RefreshTime");
    Utility::registerClassAlias<LibraryCondition>("vt.store.LibraryCondition");
    Utility::registerClassAlias<StoreIdMap>("vt.store.StoreIdMap");
}

}  // namespace vt
