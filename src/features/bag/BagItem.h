#pragma once
// One cell of the bag's grid, 100 by 100: the slot frame when it holds no entry, else the entry's small card
// with the held count and the selection frame, shown while the entry is the selected one.
#include <memory>

#include "widgets/cards/RewardUiData.h"
#include "widgets/scroll/ListItem.h"

namespace vt {

class ShareSmallUICard;
class UIGrid9Manager;

class BagItem : public ListItem {
public:
    static constexpr int32_t SIZE = 100;

    // An entry that is no RewardUiData (the padding cells) draws an empty cell.
    void initData(const ListItemDataPtr& data) override;
    // Sets the entry's isSpecial flag and the selection frame; nothing for an empty cell.
    void select(bool v);

    const RewardUiDataPtr& entry() const { return entry_; }
    const std::shared_ptr<ShareSmallUICard>& card() const { return card_; }
    bool selectionShown() const;

private:
    RewardUiDataPtr entry_;
    std::shared_ptr<ShareSmallUICard> card_;
    std::shared_ptr<UIGrid9Manager> frame_;
};

}  // namespace vt
