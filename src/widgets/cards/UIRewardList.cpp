#include "widgets/cards/UIRewardList.h"

#include "core/base/Utility.h"

namespace vt {

void UIRewardList::showRewardList(const std::vector<RewardUiDataPtr>* list) {
    if (!list) return;
    for (auto& c : cards_) {
        removeChild(c);
        c->dispose();
    }
    cards_.clear();
    int32_t cols = itemColumn;
    if (cols < 1) {
        // Hosts set the column count first; a list without one still lays its cards out, one to a row.
        Utility::debug(this, "itemColumn 未设置，按 1 列排列");
        cols = 1;
    }
    const int32_t n = int32_t(list->size());
    double rowOffset = 0;
    for (int32_t i = 0; i < n; ++i) {
        auto card = ShareSmallUICard::create();
        card->setScale(scale_);
        addChild(card);
        card->initNumRewardUiData((*list)[size_t(i)], c_);
        if (i % cols == 0) rowOffset = n - i < cols ? 30.0 * (cols - (n - i)) : 0;
        card->setX(rowOffset + 100 * (i % cols) * scale_);
        card->setY(100 * (i / cols) * scale_);
        cards_.push_back(card);
    }
}

}  // namespace vt
