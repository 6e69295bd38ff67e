#pragma once
// What the friends module tells the friends screen ("PanelFriend"). The screen implements it; the module fetches
// it from the UI root on every use (which makes the screen when there is none), so a screen made anew after
// a return home gets the next reply.
#include <cstdint>
#include <vector>

#include "model/view/FriendUiData.h"

namespace vt {

class IPanelFriend {
public:
    static constexpr const char* ID = "PanelFriend";
    static constexpr const char* EVENT_PANEL_FRIEND_TAB_APPLY_CLICK = "event_panel_friend_tab_apply_click";
    static constexpr const char* EVENT_PANEL_FRIEND_TAB_MYFRIEND_CLICK = "event_panel_friend_tab_myfriend_click";
    static constexpr const char* EVENT_PANEL_FRIEND_ADDFRIEND_BTN_CLICK = "event_panel_friend_addfriend_btn_click";
    static constexpr const char* EVENT_PANEL_FRIEND_SEARCH_BTN_CLICK = "event_panel_friend_search_btn_click";
    static constexpr const char* EVENT_PANEL_FRIEND_AUTO_SEARCH_BTN_CLICK = "event_panel_friend_auto_search_btn_click";
    static constexpr const char* EVENT_PANEL_FRIEND_SEND_ENERGY_BTN_CLICK = "event_panel_friend_send_energy_btn_click";
    static constexpr const char* EVENT_PANEL_FRIEND_DEL_BTN_CLICK = "event_panel_friend_del_btn_click";
    static constexpr const char* EVENT_PANEL_FRIEND_FIGHT_BTN_CLICK = "event_panel_friend_fight_btn_click";
    static constexpr const char* EVENT_PANEL_FRIEND_ADD_BTN_CLICK = "event_panel_friend_add_btn_click";
    static constexpr const char* EVENT_PANEL_FRIEND_PASS_APPLY_CLICK = "event_panel_friend_pass_apply_click";
    static constexpr const char* EVENT_PANEL_FRIEND_REFUSE_APPLY_CLICK = "event_panel_friend_refuse_apply_click";
    static constexpr const char* EVENT_PANEL_FRIEND_REFUSE_ALL_APPLY_CLICK = "event_panel_friend_refuse_all_apply_click";
    virtual ~IPanelFriend() = default;
    virtual void initFriendData(const std::vector<FriendUiDataPtr>& rows) = 0;
    virtual void friendMaxNum(int32_t max) = 0;
    virtual void initFriendApplyData(const std::vector<FriendUiDataPtr>& rows) = 0;
    virtual void applyListMaxNum(int32_t max) = 0;
    virtual void showSearchFriends() = 0;
    // Null: no player found.
    virtual void initSearchFriendData(const std::vector<AddFriendUiDataPtr>* rows) = 0;
    virtual void refreshFriendData(const FriendUiDataPtr& row) = 0;
    virtual void refreshAddData(const AddFriendUiDataPtr& row) = 0;
    virtual void setApplyTipsVisible(bool visible) = 0;
};

}  // namespace vt
