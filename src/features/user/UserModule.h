#pragma once
// The user module: the player's own account-level actions. It creates the player character when the zone has
// none for the account (the nickname must be drawable by the game font and free of forbidden words), opens the
// player-information screen with the avatar choice, renames, and shows the dialogs the server pushes. It also
// makes the player record's types readable: the login record with every record nested in it, the user design
// table and the user messages.
//
// It keeps no state between events: every handler works on the current player record. One instance through
// readModule, replaced at logout.
#include <functional>
#include <memory>
#include <string>

#include "app/main/BaseModule.h"
#include "frame/UserFeatureLink.h"

namespace vt {

class SUserCreateResponse;
class SUserChangeNameResponse;
class SUserChangeIconResponse;
class SConfirmShowResponse;

class UserModule : public BaseModule {
public:
    static constexpr const char* PANEL_CREATE_USER = "PanelCreatUser";
    static constexpr const char* PANEL_USER_INFO = "PanelUserInfo";
    static constexpr const char* CREATE_USER_TEXTURES = "ui_assets/panel/user";

    static constexpr const char* EVENT_RANDOM_NAME = "event_panel_create_user_random_btn_click";
    static constexpr const char* EVENT_CONFIRM_CREATE = "event_panel_create_user_confirm_btn_click";
    static constexpr const char* EVENT_CHANGE_AVATAR = "event_panel_user_info_change_useravatar";
    static constexpr const char* EVENT_CONFIRM_AVATAR = "event_panel_user_info_confirm_change_useravatar";
    static constexpr const char* EVENT_SYSTEM_TAB = "event_panel_user_info_system_tab_click";
    static constexpr const char* EVENT_LANGUAGE_TAB = "event_panel_user_info_language_tab_click";

    static std::shared_ptr<UserModule> instance() { return readModule<UserModule>(); }

    void initDesignData() override;
    void initNetwork() override;
    void initUICallback() override;

    // The create-player screen with a random nickname (the zone-login reply carried no player).
    void createNewUser();
    // The player-information screen with the top bar.
    void showPanel();
    // The rename request (no control of the information screen calls it).
    void onClickChangeName(const std::string& newName);

    // Whether the game font draws every 16-bit unit of the name.
    static bool fontDrawsAll(const std::string& name);

private:
    void onClickRandomName(const MessagePtr& msg);
    void onClickConfirmCreatUser(const MessagePtr& msg);
    void onClickChangeAvatar(const MessagePtr& msg);
    void onClickConfirmChangeAvatar(const MessagePtr& msg);
    void onClickSystemTab(const MessagePtr& msg);
    void onClickLanguageTab(const MessagePtr& msg);

    void onUserCreatenResponse(const std::shared_ptr<SUserCreateResponse>& reply);
    void onUserChangeNameResponse(const std::shared_ptr<SUserChangeNameResponse>& reply);
    void onUserChangeIconResponse(const std::shared_ptr<SUserChangeIconResponse>& reply);
    void onConfirmShowResponse(const std::shared_ptr<SConfirmShowResponse>& msg);

    // Not empty and no forbidden word.
    static bool nameAllowed(const std::string& name);
    void fillUserInfo();
};

}  // namespace vt
