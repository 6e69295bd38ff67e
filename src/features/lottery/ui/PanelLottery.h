#pragma once
// PanelLottery: the draw screen, the two merchants side by side on the background picture, and the result
// overlay. Its content keeps the last value of every setting, so settings that come before the art has loaded
// are applied once it has. It raises the four draw events and never talks to the server.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/lottery/IPanelLottery.h"

namespace vt {

class LotteryCash;
class LotteryMoney;
class LotteryResultsContent;

class LotteryContent : public GpuContentDisplayBase {
public:
    static constexpr const char* FOLDER = "ui_assets/panel/lottery";
    // The top bar's money and cash bars on this screen, at y 10: from where the centre-right layout starts, as
    // far apart as the common layout's bars.
    static constexpr double MONEY_BAR_X = 459, CASH_BAR_X = MONEY_BAR_X + 245;
    LotteryContent();
    void setSize(double w, double h) override;
    void show() override;
    // Hidden under another screen: the picture leaves its holder until the next showing puts it back.
    void hide() override;
    void dispose() override;
    // The screen's folder and background picture go back, as the UI root drops the screen.
    void clearPanel();

    // The stored settings; each setter keeps its value and hands it to the merchant once it exists.
    struct Store {
        int32_t tenMoney = 0, oneMoney = 0, oneMoneyCount = 1, tenMoneyCount = 1, perDay = 0, freeLeft = 0;
        std::string moneyCd, cashCd;
        bool moneyState = false, cashState = false;
        int32_t tenCash = 0, oneCash = 0, guarantee = 10;
    };
    Store& store() { return store_; }
    void apply();
    void showLotteryResultes(const std::vector<RewardUiDataPtr>& rewards, int32_t kind, const std::string& bonus);
    void bgImg(const gpu::DisplayObjectPtr& picture);
    // The tutorial's hook: run once at the next closing of the overlay.
    std::function<void()> guideLotteryResultesHideCb;

    // --- state (tests)
    bool built() const { return static_cast<bool>(money_); }
    const std::shared_ptr<LotteryMoney>& money() const { return money_; }
    const std::shared_ptr<LotteryCash>& cash() const { return cash_; }
    const std::shared_ptr<LotteryResultsContent>& results() const { return results_; }
    const gpu::DisplayObjectPtr& picture() const { return picture_; }

private:
    void build();
    void placePicture();
    void layoutTop();

    double w_ = 1280, h_ = 720;
    Store store_;
    std::shared_ptr<LotteryMoney> money_;
    std::shared_ptr<LotteryCash> cash_;
    std::shared_ptr<LotteryResultsContent> results_;
    gpu::SpritePtr resultsRoot_;  // the layer root of the showing on the animation layer
    gpu::SpritePtr bgHolder_;
    gpu::DisplayObjectPtr picture_;
};

class PanelLottery : public GpuDisplayBase, public IPanelLottery {
public:
    PanelLottery();
    std::vector<std::string> eventList() const override {
        return {EVENT_PANEL_LOTTERY_ONE_MONEY_CLICK, EVENT_PANEL_LOTTERY_TEN_MONEY_CLICK,
                EVENT_PANEL_LOTTERY_ONE_CASH_CLICK, EVENT_PANEL_LOTTERY_TEN_CASH_CLICK};
    }
    void setSize(double w, double h) override { content_->setSize(w, h); }
    void show() override {
        content_->show();
        GpuDisplayBase::show();
    }
    void hide() override {
        content_->hide();
        GpuDisplayBase::hide();
    }

    void tenLotteryMoney(int32_t p) override { set([&](auto& s) { s.tenMoney = p; }); }
    void oneLotteryMoney(int32_t p) override { set([&](auto& s) { s.oneMoney = p; }); }
    void oneLotteryMoneyTime(int32_t n) override { set([&](auto& s) { s.oneMoneyCount = n; }); }
    void tenLotteryMoneyTime(int32_t n) override { set([&](auto& s) { s.tenMoneyCount = n; }); }
    void oneLotteryMoneyLastFreeTime(int32_t n) override { set([&](auto& s) { s.perDay = n; }); }
    void setOneLotteryFreeTime(int32_t freeLeft, const std::string& cd = "") override {
        set([&](auto& s) {
            s.freeLeft = freeLeft;
            s.moneyCd = cd;
            s.moneyState = true;
        });
    }
    void tenLotteryCash(int32_t p) override { set([&](auto& s) { s.tenCash = p; }); }
    void oneLotteryCash(int32_t p) override { set([&](auto& s) { s.oneCash = p; }); }
    void setOneCashLotteryFreeCD(const std::string& cd = "") override {
        set([&](auto& s) {
            s.cashCd = cd;
            s.cashState = true;
        });
    }
    void cashTipTimes(int32_t n) override { set([&](auto& s) { s.guarantee = n; }); }
    void showLotteryResultes(const std::vector<RewardUiDataPtr>& r, int32_t kind, const std::string& bonus) override {
        content_->showLotteryResultes(r, kind, bonus);
    }
    void bgImg(const gpu::DisplayObjectPtr& picture) override { content_->bgImg(picture); }
    void clearPanel() override { content_->clearPanel(); }
    // The tutorial's draws, as if the one-draw buttons were tapped; nothing before the merchants exist.
    void guideBuyCashOneLottery();
    void guideBuyMoenyOneLottery();
    const std::shared_ptr<LotteryContent>& lotteryContent() const { return content_; }

    static void install();

private:
    template <class F>
    void set(F f) {
        f(content_->store());
        content_->apply();
    }
    std::shared_ptr<LotteryContent> content_;
};

}  // namespace vt
