/*
 * Holds the event type strings that SystemContent, SystemInfo and BindAccountContent raise and
 * that PanelSystem::eventList() reports, all ten of them.
 */
#pragma once
// The UI events of the settings screen, raised by the screen and answered by the settings controller.
namespace vt {

struct SystemEventNames {
    static constexpr const char* USER_INFO_BTN = "event_panel_system_user_info_btn_click";
    static constexpr const char* MUSIC_SWITCH = "event_panel_system_music_switch_click";
    static constexpr const char* SOUND_SWITCH = "event_panel_system_sound_switch_click";
    static constexpr const char* STORYLINE_SWITCH = "event_panel_system_storyline_switch_click";
    static constexpr const char* ACCOUNT_BTN = "event_panel_system_account_btn_click";
    static constexpr const char* GIFTKEY_BTN = "event_panel_system_giftkey_btn_click";
    static constexpr const char* RESIGN_BTN = "event_panel_system_resign_btn_click";
    // Raised by the form's bind button as a BindAccountEvent carrying the three field texts.
    static constexpr const char* BIND_ACCOUNT_BTN = "event_panel_system_bind_account_btn_click";
    static constexpr const char* BIND_ACCOUNT_CANCEL_BTN = "event_panel_system_bind_account_cancel_btn_click";
    // Raised by the BIND button of the information view, without any field values; not to be
    // confused with BIND_ACCOUNT_BTN.
    static constexpr const char* BIND_ACCOUNT = "event_panel_system_bind_account_click";
};

}  // namespace vt
