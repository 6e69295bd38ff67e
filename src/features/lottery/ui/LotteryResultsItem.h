#pragma once
// One card of the draw results: a faint white frame behind the reward card with its name and amount. Each
// initData empties the item and draws the frame and a new card.
#include <cstdint>
#include <memory>

#include "display/panel/GpuLayerDisplayBase.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class GpuContentDisplayBase;

class LotteryResultsItem : public GpuLayerDisplayBase {
public:
    static constexpr int32_t SIZE = 114;
    explicit LotteryResultsItem(GpuContentDisplayBase* c) : c_(c) {}
    void initData(const RewardUiDataPtr& reward);
    const RewardUiDataPtr& reward() const { return reward_; }

private:
    GpuContentDisplayBase* c_;
    RewardUiDataPtr reward_;
};

}  // namespace vt
