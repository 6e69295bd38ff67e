/*
 * An abstract boundary that lets the top-up logic drive the screen without knowing its class: view
 * records go in through the setters, and clicks come back as named events.
 */
#pragma once
// What the top-up logic asks of the top-up screen ("PanelInpour"); the screen raises the five events named here
// and sends nothing itself.
#include <cstdint>
#include <string>
#include <vector>

#include "features/topup/TopUpUiData.h"

namespace vt {

class IPanelInpour {
public:
    static constexpr const char* ID = "PanelInpour";
    // The names have to stay distinct, since they are what tells one click from another.
    static constexpr const char* EVENT_ITEM_CLICK = "event_panel_inpour_item_click";
    static constexpr const char* EVENT_VIP_RIGHT_CLICK = "event_panel_inpour_vip_right_click";
    static constexpr const char* EVENT_VIP_GIFT_BUY_CLICK = "event_panel_inpour_vip_gift_buy_click";
    static constexpr const char* EVENT_SHOW_NEW_TIPS_CLICK = "event_panel_inpour_show_new_tips_click";
    static constexpr const char* EVENT_BACK_CLICK = "event_panel_inpour_back_click";

    // Virtual, so that an implementation can be destroyed through a pointer to this interface.
    virtual ~IPanelInpour() = default;
    virtual void setTips(const std::string& text) = 0;
    virtual void setVipMaxLevel(int32_t level) = 0;
    virtual void setVipInfo(int32_t level, int32_t curCash, int32_t maxCash) = 0;
    // Takes the whole list, while refreshInpourData() takes a single record; the VIP right calls
    // are split the same way.
    virtual void showInpourList(const std::vector<InpourUiDataPtr>& list) = 0;
    virtual void refreshInpourData(const InpourUiDataPtr& data) = 0;
    virtual void showVipRightList(const std::vector<VipRightUiDataPtr>& list, int32_t vipLevel) = 0;
    virtual void refreshVipRightData(const VipRightUiDataPtr& data) = 0;
    virtual void setInpourSuccess(const VipRightUiDataPtr& cur, const VipRightUiDataPtr& next) = 0;
    virtual void vipRightTipsVisible(bool visible) = 0;
};

}  // namespace vt
