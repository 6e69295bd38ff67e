/*
 * Turns a type and an id into a card view by asking the item table for the record and the record
 * for its view, then writes the two amounts over it.
 */
#include "model/items/ItemManager.h"

#include "core/base/Utility.h"
#include "model/tables/ItemContainer.h"

namespace vt {

ItemManager& ItemManager::instance() {
    static ItemManager manager;
    return manager;
}

RewardUiDataPtr ItemManager::readRewardUiData(int32_t type, const std::string& dataId, double curAmount,
                                              double maxAmount) const {
    auto item = ItemContainer::instance()->readItem(type, dataId);
    if (!item) {
        // Callers must test for null.
        Utility::debug(this, "item does not exist! " + dataId + ", type:" + std::to_string(type));
        return nullptr;
    }
    auto view = item->readRewardUiData();
    view->curAmount = curAmount;
    view->designAmount = maxAmount;
    return view;
}

}  // namespace vt
