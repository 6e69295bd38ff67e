/*
 * The abstract face of the shop screen. StoreModule finds the screen by ID, casts it to this
 * interface and pushes finished records into it, while clicks travel back as the named events that
 * StoreModule::initUICallback binds.
 */
#pragma once
// What the shop logic asks of the common shop screen ("PanelCommonShop"); the screen raises the four events
// named here and sends nothing itself.
#include <memory>
#include <string>
#include <vector>

#include "features/store/CommonShopUiData.h"

namespace vt {

class IPanelCommonShop {
public:
    static constexpr const char* ID = "PanelCommonShop";
    static constexpr const char* EVENT_PANEL_COMMON_SHOP_CHANGE_TAB_CLICK = "event_panel_common_shop_change_tab_click";
    static constexpr const char* EVENT_PANEL_COMMON_SHOP_BUY_CLICK = "event_panel_common_shop_buy_btn_click";
    static constexpr const char* EVENT_PANEL_COMMON_SHOP_REFRESH_GOODS_CLICK = "event_panel_common_shop_refresh_goods_click";
    static constexpr const char* EVENT_PANEL_COMMON_SHOP_REFRESH_GOODS_ITEM_NOT_ENOUGH_CLICK =
        "event_panel_common_shop_refresh_goods_item_not_enough_click";

    virtual ~IPanelCommonShop() = default;
    virtual void setShopTab(const std::vector<CommonShopTabUiDataPtr>& tabs) = 0;
    virtual void setShopGoods(const std::vector<CommonShopGoodsUiDataPtr>& goods, const std::string& shopId) = 0;
    // Redraws one row after a purchase: StoreModule passes the record that came with the buy
    // event, changed in place, and the slot position from the server's reply.
    virtual void refreshGoods(const CommonShopGoodsUiDataPtr& goods, int32_t index) = 0;
    virtual void shopRefreshTime(const std::string& text) = 0;
    virtual void shopRefreshCash(const RewardUiDataPtr& item) = 0;
    virtual void shopRefreshIsVisible(bool visible) = 0;
};

}  // namespace vt
