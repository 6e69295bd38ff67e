#pragma once
// The shared top bar that screens show above themselves, in the least form the frame needs: the values it
// shows (money, cash, energy as current "/" maximum, fighting power), its help, share and back-home buttons,
// and the five UI events its areas raise (top-up, money shop, energy purchase, help, share). A screen's
// content hands it the function its back button calls. Its drawing comes with the shared screens.
#include <cstdint>
#include <string>
#include <vector>

#include "app/ITopBarPanel.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/ITopBar.h"
#include "platform/amf/Value.h"

namespace vt {

class PanelTop : public GpuDisplayBase, public ITopBar, public ITopBarPanel {
public:
    static constexpr const char* EVENT_INPOUR_CASH = "event_panel_top_inpour_cash_btn_click";
    static constexpr const char* EVENT_INPOUR_MONEY = "event_panel_top_inpour_money_btn_click";
    static constexpr const char* EVENT_BUY_ENERGY = "event_panel_top_buy_energy_btn_click";
    static constexpr const char* EVENT_HELP = "event_panel_top_help_click";
    static constexpr const char* EVENT_SHARE = "event_panel_top_share_click";

    std::vector<std::string> eventList() const override {
        return {EVENT_INPOUR_CASH, EVENT_INPOUR_MONEY, EVENT_BUY_ENERGY, EVENT_HELP, EVENT_SHARE};
    }

    // Null clears it.
    void registerClickBackCallback(const Fn<void()>& fn) override { back_ = fn; }
    // The back button was released.
    void onBackReleased();

    // --- the areas and buttons (each raises its event on the bar)
    void onClickCash();
    // Only while the money shop is open.
    void onClickMoney();
    void onClickEnergy();
    void onClickHelp();
    // A TopShareEvent with the share type and parameter last set.
    void onClickShare();

    // --- what the bar shows
    double money = 0;
    int32_t cash = 0;
    int32_t fighting = 0;
    int32_t type = 0;
    bool moneyShopOpen = false;
    void setEnergy(int32_t current, int32_t maximum);
    const std::string& energyText() const { return energyText_; }

    // Has no effect by design: only the special flag (setHelpSpecialVisible) shows the help button.
    void setHelpVisible(bool) override {}
    void setHelpSpecialVisible(bool v) { helpSpecialVisible_ = v; }
    bool helpSpecialVisible() const { return helpSpecialVisible_; }
    void setBackHomeVisible(bool v) override { backHomeVisible_ = v; }
    bool backHomeVisible() const { return backHomeVisible_; }
    // Shown only when asked and allowed by shareOpen.
    void setShareVisible(bool v) override { shareVisible_ = v && shareOpen_; }
    bool shareVisible() const { return shareVisible_; }
    void setShareOpen(bool v) { shareOpen_ = v; }
    bool shareOpen() const { return shareOpen_; }
    void setShareType(const std::string& t, const amf::Value& param) override {
        shareType_ = t;
        shareParam_ = param;
    }
    const std::string& shareType() const { return shareType_; }
    const amf::Value& shareParam() const { return shareParam_; }

    void showAni() override;
    void registerHideFinishedCallback(const Fn<void()>& fn) override { hideFinished_ = fn; }
    void show() override;
    void hide() override;

private:
    void raise(const char* event);
    Fn<void()> back_;
    Fn<void()> hideFinished_;
    std::string energyText_ = "0/0";
    bool helpSpecialVisible_ = false, backHomeVisible_ = false, shareVisible_ = false, shareOpen_ = false;
    std::string shareType_;
    amf::Value shareParam_{amf::Null{}};
};

}  // namespace vt
