/*
 * Fills a reward row, keeping one card across calls and adding it again after the children are
 * cleared; other data gets an empty 98 by 98 frame.
 */
#include "widgets/cards/RewardItem.h"

namespace vt {

void RewardItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    auto r = std::dynamic_pointer_cast<RewardUiData>(data);
    if (!r) {
        addUIGrid9(_content, {.texture = "item_grid9_0", .width = 98, .height = 98, .x = 12, .y = 12});
        return;
    }
    if (!card_) card_ = ShareSmallUICard::create();
    card_->setX(15);
    card_->setY(15);
    addChild(card_);
    card_->initNumRewardUiData(r, _content);
}

}  // namespace vt
