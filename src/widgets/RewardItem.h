#pragma once
// A list row showing one reward as a small amount card (the granted amount); an entry that is not a reward
// shows only the empty frame.
#include <memory>

#include "widgets/ListItem.h"
#include "widgets/ShareSmallUICard.h"

namespace vt {

class RewardItem : public ListItem {
public:
    void initData(const ListItemDataPtr& data) override;
    const ShareSmallUICardPtr& card() const { return card_; }

private:
    ShareSmallUICardPtr card_;
};

}  // namespace vt
