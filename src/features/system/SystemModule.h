#pragma once
// The settings controller, so far what the player-information screen and the player's options need of it:
// the return target of the account binding, the options messages, the three option switches (each sets the
// player's option and sends all three options without waiting for an answer) and the opening of the settings
// and language screens. One instance through readModule, replaced at logout.
#include <memory>
#include <string>

#include "app/main/BaseModule.h"

namespace vt {

class UserOption;

class SystemModule : public BaseModule {
public:
    static constexpr const char* DEFAULT_SYSTEMPANEL = "default_systemPanel";
    static constexpr const char* TOPUPPANEL = "TopUpPanel";
    static constexpr const char* PANEL_SYSTEM = "PanelSystem";
    static constexpr const char* PANEL_LANGUAGE = "PanelLanguage";

    static std::shared_ptr<SystemModule> instance() { return readModule<SystemModule>(); }

    // Where a finished or cancelled account binding leads.
    std::string returnPanel = DEFAULT_SYSTEMPANEL;

    void initNetwork() override;

    // The settings screen with the top bar, its switches from the player's options.
    void showPanel();
    // The language screen.
    void showLanguagePanel();

    // The switches: the player's option, then the options request. Without a player record nothing happens.
    void switchMusic(bool on);
    void switchSound(bool on);
    void switchStoryPlay(bool on);

private:
    void switchOption(void (UserOption::*set)(bool), bool on);
};

}  // namespace vt
