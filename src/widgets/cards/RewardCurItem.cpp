/*
 * Draws one gift cell and keeps its amount current without a rebuild. initData() sets up the card
 * and wires its press and release to the favour content. refreshData() then switches between the
 * card's own number and the dark cover with a red one, depending on whether curAmount is above 0.
 */
#include "widgets/cards/RewardCurItem.h"

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"
#include "platform/runtime/IntCut.h"
#include "widgets/buttons/WidgetTint.h"

namespace vt {

// Null when the content is not a favour screen; presses and releases then send nothing.
IFavourGiftContent* RewardCurItem::favour() const { return dynamic_cast<IFavourGiftContent*>(_content); }

void RewardCurItem::initData(const ListItemDataPtr& data) {
    ListItem::initData(data);
    removeChildren();
    // The children are gone, so the handles must go too: exhausted() creates cover and red number
    // only when their handles are empty, and stale ones would never be added back.
    amount_.reset();
    cover_.reset();
    redAmount_.reset();
    auto r = std::dynamic_pointer_cast<RewardUiData>(data);
    if (!r) return;
    if (!card_) card_ = ShareSmallUICard::create();
    card_->setX(15);
    card_->setY(15);
    addChild(card_);
    amount_ = card_->initNumRewardUiData(r, _content, false, false, std::nullopt, false);
    card_->cbMouseDown = Fn<void(const ListItemDataPtr&)>(this, &RewardCurItem::onDown);
    card_->cbMouseUp = CardRecordFn(this, &RewardCurItem::onUp);
    if (r->curAmount <= 0) exhausted(true, r->curAmount);
}

void RewardCurItem::exhausted(bool on, double amount) {
    if (on && !cover_) {
        cover_ = addTopChild(_content, {.texture = "white_grid9", .x = 15, .y = 15, .width = 92, .height = 92});
        if (cover_) {
            tintQuad(*cover_, 0x000000);
            cover_->setAlpha(0.7);
            // Lets touches through to the card below, so the release still arrives when the count
            // falls from 1 to 0 during a hold.
            cover_->setTouchable(false);
        }
    }
    if (on && !redAmount_)
        redAmount_ = addNumber({.text = std::to_string(runtime::cutToInt64(amount)), .fontSize = 24, .color = ColorUtil::red(),
                                .x = 102, .y = 85, .align = 2});
    if (cover_) cover_->setVisible(on);
    if (redAmount_) {
        redAmount_->setText(std::to_string(runtime::cutToInt64(amount)));
        redAmount_->setVisible(on);
    }
}

void RewardCurItem::refreshData(const RewardUiDataPtr& r) {
    if (!r) return;
    if (r->curAmount > 0) {
        // Asks the card for its number again if the build left none, now that some are owned.
        if (!amount_ && card_) amount_ = card_->initNumRewardUiData(r, _content, false, false, std::nullopt, false);
        if (amount_) {
            amount_->setText(std::to_string(runtime::cutToInt64(r->curAmount)));
            amount_->setVisible(true);
        }
        exhausted(false, r->curAmount);
    } else {
        if (amount_) amount_->setVisible(false);
        exhausted(true, r->curAmount);
    }
}

void RewardCurItem::onDown(const ListItemDataPtr& d) {
    auto r = std::dynamic_pointer_cast<RewardUiData>(d);
    // With nothing owned the press is dropped, though its release is still sent.
    if (r && r->curAmount > 0)
        if (auto* f = favour()) f->sendFavourGift(r);
}

// The release ends the hold whatever the count: it may have reached 0 while the cell was held.
void RewardCurItem::onUp(const ListItemDataPtr& d, const amf::Value&) {
    auto r = std::dynamic_pointer_cast<RewardUiData>(d);
    if (r)
        if (auto* f = favour()) f->sendFavourGift(r, true);
}

}  // namespace vt
