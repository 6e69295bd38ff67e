/*
 * Shows a list of reward records as a row of counters, taking each from a map by rewardDataID.
 * Counters that leave the row stay in the map for the next list.
 */
#include "screens/top/AutoTop.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "widgets/cards/RewardUiData.h"
#include "widgets/counters/UIPropNum.h"

namespace vt {

namespace {
// Casting a double outside the int32_t range is undefined, so 3e9 becomes 2147483647 and NaN or
// infinity becomes 0.
int32_t shown(double amount) {
    if (!std::isfinite(amount)) return 0;
    return static_cast<int32_t>(std::clamp<double>(amount, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
}
}  // namespace

std::shared_ptr<AutoTop> AutoTop::create() {
    // make_shared cannot reach the protected constructor; a derived local type can.
    struct Made : AutoTop {};
    return std::make_shared<Made>();
}

std::shared_ptr<UIPropNum> AutoTop::counter(const std::string& rewardDataID) const {
    auto it = counters_.find(rewardDataID);
    return it == counters_.end() ? nullptr : it->second;
}

void AutoTop::showList(const ListItemDataListPtr& list) {
    removeChildren();
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        auto rec = std::dynamic_pointer_cast<RewardUiData>((*list)[i]);
        if (!rec) continue;
        // Adds a null entry for a new id, which the next line fills.
        auto& c = counters_[rec->rewardDataID];
        if (!c) c = UIPropNum::create(rec);
        else c->refreshNum(shown(rec->curAmount));
        c->setX(static_cast<double>(i) * PLACE);
        c->setVisible(true);
        addChild(c);
    }
}

}  // namespace vt
