#pragma once
// PanelCommonShop: the common shop screen, a panel of the UI root whose content shows one shop of the shop
// table at a time. It raises the shop module's four events and never sends messages.
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuDisplayBase.h"
#include "features/store/IPanelCommonShop.h"
#include "features/store/ui/CommonShopContent.h"

namespace vt {

class PanelCommonShop : public GpuDisplayBase, public IPanelCommonShop {
public:
    PanelCommonShop();
    std::vector<std::string> eventList() const override {
        return {EVENT_PANEL_COMMON_SHOP_CHANGE_TAB_CLICK, EVENT_PANEL_COMMON_SHOP_BUY_CLICK,
                EVENT_PANEL_COMMON_SHOP_REFRESH_GOODS_CLICK, EVENT_PANEL_COMMON_SHOP_REFRESH_GOODS_ITEM_NOT_ENOUGH_CLICK};
    }
    void setSize(double w, double h) override { content_->setSize(w, h); }
    void show() override {
        content_->show();
        GpuDisplayBase::show();
    }
    void clearPanel() override { content_->clearPanel(); }

    void setShopTab(const std::vector<CommonShopTabUiDataPtr>& t) override { content_->setShopTab(t); }
    void setShopGoods(const std::vector<CommonShopGoodsUiDataPtr>& g, const std::string& id) override {
        content_->setShopGoods(g, id);
    }
    void refreshGoods(const CommonShopGoodsUiDataPtr& g, int32_t i) override { content_->refreshGoods(g, i); }
    void shopRefreshTime(const std::string& t) override { content_->shopRefreshTime(t); }
    void shopRefreshCash(const RewardUiDataPtr& r) override { content_->shopRefreshCash(r); }
    void shopRefreshIsVisible(bool v) override { content_->shopRefreshIsVisible(v); }
    const std::shared_ptr<CommonShopContent>& shopContent() const { return content_; }

    // The panel class, registered with the UI root once.
    static void install();

private:
    std::shared_ptr<CommonShopContent> content_;
};

}  // namespace vt
