#pragma once
// The shared top bar along the top of most screens: energy, money and cash bars that lead to buying more, an
// optional row of item counters, and the back, back-home, help and share buttons at the right. A layout type
// chooses which bars and buttons show; screens may move the money and cash bars, add objects of their own and
// set the buttons. One instance serves every screen: the frame module keeps its amounts and answers its five
// UI events, the UI root attaches it and hands it the shown screen's back callback. Everything but show is
// the content's (TopContent).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/ITopBarPanel.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/ITopBar.h"
#include "screens/top/TopContent.h"

namespace vt {

class PanelTop : public GpuDisplayBase, public ITopBar, public ITopBarPanel {
public:
    static constexpr const char* EVENT_PANEL_TOP_INPOUR_CASH_CLICK = "event_panel_top_inpour_cash_btn_click";
    static constexpr const char* EVENT_PANEL_TOP_INPOUR_MONEY_CLICK = "event_panel_top_inpour_money_btn_click";
    static constexpr const char* EVENT_PANEL_TOP_BUY_ENERGY_CLICK = "event_panel_top_buy_energy_btn_click";
    static constexpr const char* EVENT_PANEL_TOP_HELP_CLICK = "event_panel_top_help_click";
    static constexpr const char* EVENT_PANEL_TOP_SHARE_CLICK = "event_panel_top_share_click";

    // Layout types (there is no type 1).
    static constexpr int32_t TYPE_COMMON = 0;
    static constexpr int32_t TYPE_CENTER_RIGHT = 2;
    static constexpr int32_t TYPE_NONE = 3;
    static constexpr int32_t TYPE_HOME = 4;
    static constexpr int32_t TYPE_ALL_NONE = 5;
    static constexpr int32_t TYPE_INPOUR = 6;
    static constexpr int32_t TYPE_ENERGY = 7;
    static constexpr int32_t TYPE_CENTER_LEFT = 8;
    static constexpr int32_t TYPE_HOME_TOW = 9;
    static constexpr int32_t TYPE_ENERGY_CASH = 10;
    static constexpr int32_t TYPE_ENERGY_CASH_LEFT = 11;

    PanelTop();

    std::vector<std::string> eventList() const override {
        return {EVENT_PANEL_TOP_INPOUR_CASH_CLICK, EVENT_PANEL_TOP_INPOUR_MONEY_CLICK, EVENT_PANEL_TOP_BUY_ENERGY_CLICK,
                EVENT_PANEL_TOP_HELP_CLICK, EVENT_PANEL_TOP_SHARE_CLICK};
    }

    // --- amounts
    void setEnergy(int32_t current, int32_t cap) { top_->setEnergy(current, cap); }
    int32_t energy() const { return top_->energy(); }
    void setMoney(double v) { top_->setMoney(v); }
    double money() const { return top_->money(); }
    void setCash(int32_t v) { top_->setCash(v); }
    int32_t cash() const { return top_->cash(); }
    void setFighting(int32_t v) { top_->setFighting(v); }
    int32_t fighting() const { return top_->fighting(); }

    // --- layout
    void setType(int32_t t) { top_->setType(t); }
    int32_t type() const { return top_->type(); }
    void showMoney(bool refresh = true) { top_->showMoney(refresh); }
    void showCash(bool refresh = true) { top_->showCash(refresh); }
    void hideMoney() { top_->hideMoney(); }
    void hideCash() { top_->hideCash(); }
    std::shared_ptr<GpuLayerDisplayBase> moneySp() const { return top_->moneySp(); }
    std::shared_ptr<GpuLayerDisplayBase> cashSp() const { return top_->cashSp(); }
    void setItemNum(const ListItemDataListPtr& list, double x = 0, double y = 0) { top_->setItemNum(list, x, y); }
    const ListItemDataListPtr& getItemNum() const { return top_->getItemNum(); }
    void addDynamicObj(const gpu::DisplayObjectPtr& obj) { top_->addDynamicObj(obj); }

    // --- buttons
    void setBackEnable(bool v) { top_->setBackEnable(v); }
    void setBackHomeVisible(bool v) override { top_->setBackHomeVisible(v); }
    void setBackIsReturnTow(bool v) { top_->setBackIsReturnTow(v); }
    void setHelpSpecialVisible(bool v) { top_->setHelpSpecialVisible(v); }
    // Has no effect: only the special flag shows the help button.
    void setHelpVisible(bool) override {}
    void setShareOpen(bool v) { top_->setShareOpen(v); }
    bool shareOpen() const { return top_->shareOpen(); }
    // Shows the share button only while the share switch is on as well.
    void setShareVisible(bool v) override { top_->setShareVisible(v); }
    void setShareType(const std::string& type, const amf::Value& param) override { top_->setShareType(type, param); }
    // Null clears it.
    void registerClickBackCallback(const Fn<void()>& fn) override { top_->registerClickBackCallback(fn); }
    void registerHideFinishedCallback(const Fn<void()>& fn) override { top_->registerHideFinishedCallback(fn); }

    // --- motions
    void showAni() override {
        setVisible(true);
        top_->show();
    }
    // Each time the bar is put on the stage once its atlas is in, and when a screen takes the bar back after
    // sending it away: hides the back-home button, and the bar is in sight again.
    void show() override {
        setVisible(true);
        top_->setBackHomeVisible(false);
    }
    // The exit motion; the bar stays out of sight after it until it is shown again.
    void hide() override { top_->hide(); }
    // Made visible (as the UI root does when it attaches the bar), the bar is wanted: an exit under way no longer
    // hides it at its end.
    void setVisible(bool v) override {
        if (v) top_->keepShown();
        GpuDisplayBase::setVisible(v);
    }
    void setSize(double w, double h) override;

    const std::shared_ptr<TopContent>& topContent() const { return top_; }

private:
    std::shared_ptr<TopContent> top_;
};

}  // namespace vt
