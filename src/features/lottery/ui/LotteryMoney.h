#pragma once
// The money merchant of the draw screen (left half), on the money skins and the money icon: the free state is
// free now with the day's count, a count-down, or no free draw left today. Paid draws also need paid draws left
// (one and ten at once; 1 when unlimited). It keeps what it was given and redraws from it.
#include <cstdint>
#include <memory>
#include <string>

#include "features/lottery/IPanelLottery.h"
#include "features/lottery/ui/LotteryMerchant.h"

namespace vt {

class UITextField;

class LotteryMoney : public LotteryMerchant {
public:
    static constexpr int32_t ONE_X = 130, TEN_X = 342;
    static constexpr Kind KIND{"lottery_money_common", "lottery_money_highlight", "lottery_money_one_txt",
                               "lottery_money_ten_txt", "money_icon", false, ONE_X, TEN_X,
                               IPanelLottery::EVENT_PANEL_LOTTERY_ONE_MONEY_CLICK,
                               IPanelLottery::EVENT_PANEL_LOTTERY_TEN_MONEY_CLICK};
    static std::shared_ptr<LotteryMoney> create(GpuContentDisplayBase* c);
    explicit LotteryMoney(GpuContentDisplayBase* c) : LotteryMerchant(c, KIND) {}
    ~LotteryMoney() override;

    void setPaidCounts(int32_t one, int32_t ten);
    void setFreePerDay(int32_t n);
    // Free draws left and a count-down text (empty: free now while some are left).
    void setFreeState(int32_t freeLeft, const std::string& cd);
    void refresh() override;

    // --- state (tests)
    bool onePriceShown() const { return static_cast<bool>(onePriceText_); }
    bool onePriceRed() const { return onePriceRed_; }

private:
    void build();
    void drawState();

    int32_t oneCount_ = 1, tenCount_ = 1, perDay_ = 0, freeLeft_ = 0;
    bool hasState_ = false, onePriceRed_ = false;
    std::shared_ptr<UITextField> onePriceText_;
};

}  // namespace vt
