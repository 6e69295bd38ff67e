/*
 * Rebuilds the strip from scratch on each call, so a null list just empties it.
 */
#include "features/artifact/ui/ArtifactTop.h"

#include "app/base/Constant.h"
#include "widgets/counters/UIPropNum.h"

namespace vt {

void ArtifactTop::setItemNum(const RewardUiDataList* list) {
    removeChildren();
    if (!list) return;
    double x = 0;
    for (const auto& e : *list) {
        if (!e || e->type == Constant::ITEM_TYPE_CURRENCY_MONEY || e->type == Constant::ITEM_TYPE_CURRENCY_CASH) continue;
        auto box = UIPropNum::create(e, true, true, true);
        box->setX(x);
        addChild(box);
        // Steps on for drawn boxes only: money, item, item gives 0 and 250.
        x += 250;
    }
}

}  // namespace vt
