#pragma once
// A list row of a favour gift: a small card with the owned amount; its press and release send the gift
// through the favour content while any is owned. An exhausted gift gets a dark cover and a red amount.
#include <memory>

#include "widgets/cards/RewardUiData.h"
#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

// The favour screen's content: raises the gift events for its module.
class IFavourGiftContent {
public:
    virtual ~IFavourGiftContent() = default;
    virtual void sendFavourGift(const RewardUiDataPtr& gift, bool release = false) = 0;
};

class RewardCurItem : public ListItem {
public:
    void initData(const ListItemDataPtr& data) override;
    // Shows a new owned amount in place.
    void refreshData(const RewardUiDataPtr& r);

    const ShareSmallUICardPtr& card() const { return card_; }
    const std::shared_ptr<UITextField>& amountText() const { return amount_; }
    const gpu::ImagePtr& cover() const { return cover_; }
    const std::shared_ptr<UITextField>& exhaustedText() const { return redAmount_; }

private:
    void exhausted(bool on, double amount);
    void onDown(const ListItemDataPtr&);
    void onUp(const ListItemDataPtr&, const amf::Value&);
    IFavourGiftContent* favour() const;

    ShareSmallUICardPtr card_;
    std::shared_ptr<UITextField> amount_, redAmount_;
    gpu::ImagePtr cover_;
};

}  // namespace vt
