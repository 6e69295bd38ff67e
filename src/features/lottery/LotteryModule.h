#pragma once
// The draw module: the money draw (type 1) and the cash draw (type 2), once or ten times. It opens the draw
// screen after a show exchange, prices draws by the player's level band and VIP level, works out the free draws
// and runs one count-down per draw type, checks money or cash before a draw request, applies the reply to the
// player record (balance first, then the rewards: a drawn hero joins the bag) and hands the results to the
// screen's overlay. The server decides every draw.
//
// State: the two count-down entries (owned handles, replaced by every refresh, gone with the module at
// logout) and the opening under way. One instance through readModule, replaced at logout.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/main/BaseModule.h"
#include "core/events/GlobalTimer.h"
#include "features/lottery/LotteryMessages.h"
#include "platform/gpu/DisplayObject.h"

namespace vt {

class IPanelLottery;
class LotteryTypeData;

class LotteryModule : public BaseModule, public std::enable_shared_from_this<LotteryModule> {
public:
    static constexpr const char* REASON = "LOTTERY";
    static constexpr const char* BG_PICTURE = "ui_assets/panel/lottery/lottery_bg.png";
    static constexpr int32_t CD_INTERVAL = 1000;

    static std::shared_ptr<LotteryModule> instance() { return readModule<LotteryModule>(); }

    void initDesignData() override;
    void initNetwork() override;
    void initUICallback() override;

    void showPanel();
    // The loading overlay has faded in: the background picture is asked for, then the show exchange.
    void onLoadingLottery();
    void updatePanel();
    void lotteryRequest(int32_t times, int32_t type);
    void updateUIcdTime(const amf::Value& context);
    void updateCashcdTimes(const amf::Value& context);

    // hh:mm:ss, hours of any width.
    static std::string getCDTime(int64_t ms);
    // Milliseconds left of the type's cool-down after a free draw at lastTime, by the device clock.
    static int64_t getRemainCD(const LotteryTypeData& type, double lastTime);
    // Paid money draws left for one and for ten at once ({1, 1} without a daily limit).
    static std::pair<int32_t, int32_t> paidMoneyCounts();
    // The cash draws until the guaranteed one, 1 to 10.
    static int32_t guaranteeCount();

    void onLotteryShowResponse(const std::shared_ptr<SLotteryShowResponse>& msg);
    void onLotteryResponse(const std::shared_ptr<SLotteryResponse>& msg);
    void onLotteryError(const std::shared_ptr<SLotteryErrorCode>& msg);

    // --- state, for tests
    bool moneyCountdownRunning() const { return static_cast<bool>(moneyCd_); }
    bool cashCountdownRunning() const { return static_cast<bool>(cashCd_); }

private:
    IPanelLottery* panel() const;
    void onLotteryCompleteBg(const gpu::DisplayObjectPtr& picture);
    bool checkCondions(const LotteryTypeData& type, int32_t times) const;
    void setTimesAndCD(const LotteryTypeData& type, int32_t freeLeft, double lastFreeTime);
    void setPaidCounts();
    void onClickOneMoneyLottery(const MessagePtr&) { lotteryRequest(1, 1); }
    void onClickTenMoneyLottery(const MessagePtr&) { lotteryRequest(10, 1); }
    void onClickOneCashLottery(const MessagePtr&) { lotteryRequest(1, 2); }
    void onClickTenCashLottery(const MessagePtr&) { lotteryRequest(10, 2); }

    TimerHandle moneyCd_, cashCd_;
    std::shared_ptr<bool> opening_;
};

}  // namespace vt
