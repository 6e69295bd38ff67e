#pragma once
// What the task controller tells the task screen ("PanelBonus"). The screen implements it; the controller
// fetches it from the UI root on every use (which makes the screen when there is none, as a mail push does), and
// the screen keeps what it gets before its textures have loaded and shows it once built.
#include <cstdint>
#include <vector>

#include "model/view/BonusUiData.h"

namespace vt {

class IPanelBonus {
public:
    static constexpr const char* ID = "PanelBonus";
    // Tabs and row kinds.
    static constexpr int32_t BONUS_TYPE_DAILY = 0, BONUS_TYPE_MAIN_LINE = 1, BONUS_TYPE_MAIL = 2,
                             BONUS_TYPE_FRIENDS = 3;
    static constexpr const char* EVENT_PANEL_BONUS_TAB_DAILY_CLICK = "event_panel_bonus_tab_daily_click";
    static constexpr const char* EVENT_PANEL_BONUS_TAB_MAIN_LINE_CLICK = "event_panel_bonus_tab_main_line_click";
    static constexpr const char* EVENT_PANEL_BONUS_TAB_MAIL_CLICK = "event_panel_bonus_tab_mail_click";
    static constexpr const char* EVENT_PANEL_BONUS_TAB_FRIENDS_CLICK = "event_panel_bonus_tab_friends_click";
    static constexpr const char* EVENT_PANEL_BONUS_DAILY_RECEIVE_CLICK = "event_panel_bonus_daily_receive_click";
    static constexpr const char* EVENT_PANEL_BONUS_MAIN_LINE_RECEIVE_CLICK =
        "event_panel_bonus_main_line_receive_click";
    static constexpr const char* EVENT_PANEL_BONUS_MAIL_RECEIVE_CLICK = "event_panel_bonus_mail_receive_click";
    static constexpr const char* EVENT_PANEL_BONUS_FRIENDS_RECEIVE_CLICK = "event_panel_bonus_friends_receive_click";

    virtual ~IPanelBonus() = default;
    // The rows of a list tab (kinds 0 to 2), which becomes the current tab.
    virtual void showBonus(const std::vector<BonusUiDataPtr>& rows, int32_t kind) = 0;
    // The gift rows of the friends tab, which becomes the current tab.
    virtual void showFriendsBonus(const std::vector<BonusFriendUiDataPtr>& rows) = 0;
    virtual void setTipsVisible(int32_t kind, bool visible) = 0;
    // Gift collections left today, shown on the friends tab.
    virtual void lastReceiveTime(int32_t left) = 0;
    virtual void refreshReceive(const BonusFriendUiDataPtr& row) = 0;
};

}  // namespace vt
