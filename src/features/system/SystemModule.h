#pragma once
// The settings controller: answers the settings screen's UI events (the three option switches, each setting
// the player's option and sending all three options without waiting for an answer; the player-information,
// account-centre, gift-code and re-login buttons), opens the settings, binding and language screens, checks
// the binding form again with its own rules, hands the account to the platform layer and shows the bind
// result. It registers the build-wide switches' table. One instance through readModule, replaced at logout:
// the bind-result listeners hold it weakly, so a discarded instance hears nothing.
#include <memory>
#include <string>

#include "app/main/BaseModule.h"

namespace vt {

class BindAccountEvent;
class ISystemPanel;
class UserOption;

class SystemModule : public BaseModule {
public:
    static constexpr const char* DEFAULT_SYSTEMPANEL = "default_systemPanel";
    static constexpr const char* TOPUPPANEL = "TopUpPanel";
    static constexpr const char* PANEL_SYSTEM = "PanelSystem";
    static constexpr const char* PANEL_LANGUAGE = "PanelLanguage";
    static constexpr const char* PANEL_BIND_ACCOUNT = "PanelBindAccount";
    static constexpr const char* PANEL_INPOUR = "PanelInpour";
    static constexpr int32_t PLATFORM_TYPE_FACEBOOK = 2;

    static std::shared_ptr<SystemModule> instance() { return readModule<SystemModule>(); }

    // Where a finished or cancelled account binding leads; the module itself never writes it.
    std::string returnPanel = DEFAULT_SYSTEMPANEL;

    void initDesignData() override;
    void initNetwork() override;
    void initUICallback() override;

    // The settings screen with the top bar, its switches and buttons from the player and the platform.
    void showPanel();
    // The language screen.
    void showLanguagePanel();

    // The switches: the player's option, then the options request. Without a player record nothing happens.
    void switchMusic(bool on);
    void switchSound(bool on);
    void switchStoryPlay(bool on);

    // Starts a binding: the form, or the chooser when the platform offers external logins.
    void onClickSystemBindBtn();
    // Ends a binding: back to the settings' information view or to the top-up screen.
    void showSystemPanel();
    void onClickBindBtn(const BindAccountEvent& e);
    void onClickCancel() { showSystemPanel(); }

    // The controller's own check of the form: passwords equal, 6 to 18 UTF-16 units, an e-mail of 1 to 199
    // units holding a word character, an at sign and dotted runs.
    static bool checkBindInfo(const std::string& email, const std::string& password, const std::string& confirmPassword);
    // The text of a failed bind's reason.
    static std::string bindFailText(int32_t reason);

    void onBindSuccess();
    void onBindFail(int32_t reason);

private:
    void switchOption(void (UserOption::*set)(bool), bool on, void (ISystemPanel::*show)(bool));
    ISystemPanel* systemPanel() const;
    void subscribePlatform();
};

}  // namespace vt
