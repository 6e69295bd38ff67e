/*
 * Adapts the module's panel interface to the screen content: data calls, sizing and clearing go
 * straight through to one InpourContent, and no top-up state is kept here. The forwarders use the
 * content without a null check, so it has to exist from construction on. Events travel the other
 * way, as the views raise them through the panel that holds the content.
 */
#pragma once
// PanelInpour: the top-up screen, a panel of the UI root holding one InpourContent. It raises the top-up
// module's five events and never sends messages.
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuDisplayBase.h"
#include "features/topup/IPanelInpour.h"
#include "features/topup/ui/InpourContent.h"

namespace vt {

class PanelInpour : public GpuDisplayBase, public IPanelInpour {
public:
    PanelInpour();
    std::vector<std::string> eventList() const override {
        return {EVENT_ITEM_CLICK, EVENT_VIP_RIGHT_CLICK, EVENT_VIP_GIFT_BUY_CLICK, EVENT_SHOW_NEW_TIPS_CLICK,
                EVENT_BACK_CLICK};
    }
    void setSize(double w, double h) override { content_->setSize(w, h); }
    // The content is shown before the panel itself, so the base class's show runs when the
    // content's own show has already returned.
    void show() override {
        content_->show();
        GpuDisplayBase::show();
    }
    void clearPanel() override { content_->clearPanel(); }

    void setTips(const std::string& t) override { content_->setTips(t); }
    void setVipMaxLevel(int32_t level) override { content_->setVipMaxLevel(level); }
    void setVipInfo(int32_t level, int32_t cur, int32_t max) override { content_->setVipInfo(level, cur, max); }
    void showInpourList(const std::vector<InpourUiDataPtr>& l) override { content_->showInpourList(l); }
    void refreshInpourData(const InpourUiDataPtr& d) override { content_->refreshInpourData(d); }
    void showVipRightList(const std::vector<VipRightUiDataPtr>& l, int32_t level) override {
        content_->showVipRightList(l, level);
    }
    void refreshVipRightData(const VipRightUiDataPtr& d) override { content_->refreshVipRightData(d); }
    void setInpourSuccess(const VipRightUiDataPtr& cur, const VipRightUiDataPtr& next) override {
        content_->setInpourSuccess(cur, next);
    }
    void vipRightTipsVisible(bool v) override { content_->vipRightTipsVisible(v); }
    const std::shared_ptr<InpourContent>& inpourContent() const { return content_; }

    // The panel class, registered with the UI root once.
    static void install();

private:
    // Created in the constructor, where the same object also goes to setContent, and never
    // reassigned in this class.
    std::shared_ptr<InpourContent> content_;
};

}  // namespace vt
