#pragma once
// The lottery screens' draw-result overlay as the bag uses it: put into the bag's animation layer, it plays
// the views (one as a single card, more in rows of five), reports the end of its movie, and reports again when
// the player has closed it. The lottery feature installs the factory (BagContent::lotteryResultsFactory).
#include <functional>
#include <memory>
#include <vector>

#include "display/panel/GpuLayerDisplayBase.h"
#include "platform/runtime/Fn.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class ILotteryBagResults {
public:
    virtual ~ILotteryBagResults() = default;
    virtual GpuLayerDisplayBasePtr display() = 0;
    virtual void setSize(double w, double h) = 0;
    virtual void showLotteryResultes(const std::vector<RewardUiDataPtr>& views) = 0;
    Fn<void()> cbAniFinished;
    Fn<void()> cbHideFinished;
};

}  // namespace vt
