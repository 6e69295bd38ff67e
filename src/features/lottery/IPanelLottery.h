#pragma once
// What the draw module asks of the draw screen ("PanelLottery"); the screen raises the four draw events named
// here and computes no price or count.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gpu/DisplayObject.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class IPanelLottery {
public:
    static constexpr const char* ID = "PanelLottery";
    static constexpr int32_t LOTTERY_MONEY = 0, LOTTERY_CASH = 1;
    static constexpr const char* EVENT_PANEL_LOTTERY_ONE_MONEY_CLICK = "event_panel_lottery_one_money_click";
    static constexpr const char* EVENT_PANEL_LOTTERY_TEN_MONEY_CLICK = "event_panel_lottery_ten_money_click";
    static constexpr const char* EVENT_PANEL_LOTTERY_ONE_CASH_CLICK = "event_panel_lottery_one_cash_click";
    static constexpr const char* EVENT_PANEL_LOTTERY_TEN_CASH_CLICK = "event_panel_lottery_ten_cash_click";

    virtual ~IPanelLottery() = default;
    virtual void tenLotteryMoney(int32_t price) = 0;
    virtual void oneLotteryMoney(int32_t price) = 0;
    virtual void oneLotteryMoneyTime(int32_t count) = 0;
    virtual void tenLotteryMoneyTime(int32_t count) = 0;
    virtual void oneLotteryMoneyLastFreeTime(int32_t perDay) = 0;
    virtual void setOneLotteryFreeTime(int32_t freeLeft, const std::string& cd = "") = 0;
    virtual void tenLotteryCash(int32_t price) = 0;
    virtual void oneLotteryCash(int32_t price) = 0;
    virtual void setOneCashLotteryFreeCD(const std::string& cd = "") = 0;
    virtual void cashTipTimes(int32_t count) = 0;
    virtual void showLotteryResultes(const std::vector<RewardUiDataPtr>& rewards, int32_t kind,
                                     const std::string& bonusLine) = 0;
    // The background picture; null leaves the screen without one.
    virtual void bgImg(const gpu::DisplayObjectPtr& picture) = 0;
};

}  // namespace vt
