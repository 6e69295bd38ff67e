/*
 * Serves top-up products out of the inherited record map, passing on only records that are
 * TopUpData.
 */
#include "model/tables/TopUpContainer.h"

#include <algorithm>

#include "core/base/Utility.h"

namespace vt {

void TopUpContainer::registerTypes() {
    Utility::registerClassAlias<TopUpContainer>("vt.topup.TopUpContainer");
    Utility::registerClassAlias<TopUpData>("vt.topup.TopUpData");
}

std::shared_ptr<TopUpData> TopUpContainer::readTopUpData(const std::string& id) const {
    return readDesignDataAs<TopUpData>(id);
}

std::vector<std::shared_ptr<TopUpData>> TopUpContainer::productsInUiOrder() const {
    std::vector<std::shared_ptr<TopUpData>> out;
    // Without a record map the result is an empty list, not an error.
    if (mapDesignData)
        for (const auto& [id, d] : *mapDesignData)
            if (auto p = std::dynamic_pointer_cast<TopUpData>(d)) out.push_back(p);
    // Stable, so products sharing a uiPos keep the map's order; only the copied pointers move.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->uiPos < b->uiPos; });
    return out;
}

}  // namespace vt
