#pragma once
// A grid of small amount cards, itemColumn to a row, 100 px cells at the card scale; a short last row is
// shifted right by 30 px for each missing card.
#include <cstdint>
#include <memory>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/RewardUiData.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

class UIRewardList : public GpuLayerDisplayBase {
public:
    explicit UIRewardList(GpuContentDisplayBase* c) : c_(c) {}

    void showRewardList(const std::vector<RewardUiDataPtr>* list);
    void showRewardList(const std::vector<RewardUiDataPtr>& list) { showRewardList(&list); }
    // Records the card scale; the list itself is not scaled.
    void setScale(double s) { scale_ = s; }
    const std::vector<ShareSmallUICardPtr>& cards() const { return cards_; }

    int32_t itemColumn = 0;

private:
    GpuContentDisplayBase* c_;
    double scale_ = 1;
    std::vector<ShareSmallUICardPtr> cards_;
};

}  // namespace vt
