/*
 * Draws one result as a reward card over a quarter-opaque frame.
 */
#include "features/lottery/ui/LotteryResultsItem.h"

#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

void LotteryResultsItem::initData(const RewardUiDataPtr& reward) {
    reward_ = reward;
    removeChildren(0, -1, true);
    // The old children are already gone here, so a null reward leaves the item empty.
    if (!c_ || !reward) return;
    if (auto frame = addUIGrid9(c_, {.texture = "white_grid9_0", .width = SIZE, .height = SIZE})) frame->setAlpha(0.25);
    auto card = ShareSmallUICard::create();
    card->initNumRewardUiData(reward, c_, true);
    card->setX(11);
    card->setY(12);
    addChild(card);
}

}  // namespace vt
