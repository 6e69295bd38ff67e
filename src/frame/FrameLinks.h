#pragma once
// What the data model and the widget kit ask of the frame, installed once at start-up by the program: the top
// bar refresh after a currency changed, the "cash too short" question whose OK opens the top-up screen, the
// new-hero card and level-up shows on the animation layer, the current panel, frame delays, and sound (files,
// the two switches, the buttons' click sound); and the player record's reports, to the usage analytics and the
// platform layer.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "model/user/ModelLinks.h"

namespace vt {

class FrameScreensLink : public UserScreensLink {
public:
    void refreshTop() override;
    void offerTopUp(const std::string& text) override;
    void showNewCard(const NewCardShow& show) override;
    void showLevelUp(int32_t oldLevel, int32_t newLevel) override;
    void afterFrames(int32_t frames, std::function<void()> fn) override;
    std::optional<std::string> curPanel() override;
    void playFile(const std::string& name) override;
    void changeMusicSystemSetting(bool on) override;
    void changeSoundSystemSetting(bool on) override;
};

// Cash spent or gained and the player's level go to the usage-analytics facade; level changes to the platform
// layer too.
class FrameReportsLink : public ReportsLink {
public:
    void useCoin(const std::string& item, int32_t count, double price) override;
    void bonus(double coins, int32_t trigger) override;
    void setPlayerLevel(int32_t level) override;
    void flush() override;
    void userLevelChangeResponse(int32_t oldLevel, int32_t newLevel) override;
};

class FrameLinks {
public:
    // Installs FrameScreensLink and FrameReportsLink for the data model, the player record as the share posts'
    // source and the sound manager as the widgets' click player.
    static void install();
};

}  // namespace vt
