/*
 * Draws one grid cell and redraws it from nothing whenever new data arrives, so a reused cell
 * keeps no card or frame of its former entry. The selection is held in the entry's isSpecial, and
 * the frame just mirrors it.
 */
#include "features/bag/BagItem.h"

#include "display/geom/UIGrid9Manager.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

void BagItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    if (card_) card_->dispose();
    card_.reset();
    frame_.reset();
    entry_ = std::dynamic_pointer_cast<RewardUiData>(data);
    if (!entry_) {
        addUIGrid9(content(), {.texture = "item_grid9_0", .width = SIZE, .height = SIZE});
        return;
    }
    card_ = ShareSmallUICard::create();
    card_->initNumRewardUiData(entry_, content(), false, false, std::nullopt, false);
    addChild(card_);
    frame_ = addUIGrid9(content(), {.texture = "select_bg_grid9_0", .width = SIZE, .height = SIZE, .onTop = true});
    if (frame_) frame_->setVisible(entry_->isSpecial);
}

void BagItem::select(bool v) {
    if (!entry_) return;
    // Kept on the entry so that a later initData with it shows the frame again.
    entry_->isSpecial = v;
    if (frame_) frame_->setVisible(v);
}

bool BagItem::selectionShown() const { return frame_ && frame_->visible(); }

}  // namespace vt
