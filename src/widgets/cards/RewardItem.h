#pragma once
// A list row showing one reward as a small amount card (the granted amount); an entry that is not a reward
// shows only the empty frame.
#include <memory>

#include "widgets/cards/ShareSmallUICard.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class RewardItem : public ListItem {
public:
    void initData(const ListItemDataPtr& data) override;
    const ShareSmallUICardPtr& card() const { return card_; }

private:
    ShareSmallUICardPtr card_;
};

}  // namespace vt
