#pragma once
// The cash merchant of the draw screen (right half), on the cash skins and the cash icon: the free state is free
// now or a count-down (no daily count); it adds the draws left until the guaranteed one and the fixed note by
// the ten-draw.
#include <cstdint>
#include <memory>
#include <string>

#include "features/lottery/IPanelLottery.h"
#include "features/lottery/ui/LotteryMerchant.h"

namespace vt {

class LotteryCash : public LotteryMerchant {
public:
    static constexpr int32_t ONE_X = 135, TEN_X = 338;
    static constexpr Kind KIND{"lottery_cash_common", "lottery_cash_highlight", "lottery_cash_one_txt",
                               "lottery_cash_ten_txt", "cash_icon", true, ONE_X, TEN_X,
                               IPanelLottery::EVENT_PANEL_LOTTERY_ONE_CASH_CLICK,
                               IPanelLottery::EVENT_PANEL_LOTTERY_TEN_CASH_CLICK};
    static std::shared_ptr<LotteryCash> create(GpuContentDisplayBase* c);
    explicit LotteryCash(GpuContentDisplayBase* c) : LotteryMerchant(c, KIND) {}
    ~LotteryCash() override;

    // The count-down text; empty: free now.
    void setFreeState(const std::string& cd);
    void setGuarantee(int32_t count);
    void refresh() override;

    // --- state (tests)
    const std::string& guaranteeText() const { return guaranteeText_; }

private:
    void build();
    void drawState();

    int32_t guarantee_ = 10;
    std::string guaranteeText_;
    std::shared_ptr<GpuLayerDisplayBase> guaranteeSp_;
};

}  // namespace vt
