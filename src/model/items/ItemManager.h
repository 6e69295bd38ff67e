#pragma once
// Builds an item's card view with given amounts. It keeps no records of its own.
#include <cstdint>
#include <string>

#include "core/data/DynamicDataManager.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class ItemManager : public DynamicDataManager {
public:
    static ItemManager& instance();
    // The item's view (ItemContainer.readItem, then the record's readRewardUiData) with curAmount and
    // designAmount set; null, with a debug line, when the item is missing.
    RewardUiDataPtr readRewardUiData(int32_t type, const std::string& dataId, double curAmount, double maxAmount) const;
};

}  // namespace vt
