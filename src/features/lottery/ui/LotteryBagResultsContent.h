#pragma once
// The draw result overlay as the bag screen plays it for an opened lottery box: the same movies without a
// repeat button, bonus line or draw kind, the ten-card confirm button 100 to the right.
#include <memory>
#include <vector>

#include "features/lottery/ui/LotteryResultsContent.h"

namespace vt {

class LotteryBagResultsContent : public LotteryResultsContent {
public:
    static constexpr double CONFIRM_BTN_DIS_X = 100;
    explicit LotteryBagResultsContent(GpuContentDisplayBase* c) : LotteryResultsContent(c, CONFIRM_BTN_DIS_X, false) {}
    // The second argument of the draw screen's form (a settings store) is not taken: the bag has none.
    void showLotteryResultes(const std::vector<RewardUiDataPtr>& results) {
        LotteryResultsContent::showLotteryResultes(results, -1, {}, "");
    }
};

}  // namespace vt
