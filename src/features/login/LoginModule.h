#pragma once
// The login controller, so far what the start-up flow needs of it: showing the cover with its login buttons,
// starting the login on the cover (zone name and version shown; the platform's login view asked for), and
// logout, which ends the login, deletes the panels, sets the modules up again and returns to the cover or, to
// reload the data, to the init screen and the data check. Its single instance is its own (kept at logout).
#include <functional>
#include <memory>
#include <string>

#include "app/BaseModule.h"
#include "features/login/PanelCover.h"
#include "features/login/ZoneData.h"

namespace vt {

class LoginModule : public BaseModule {
public:
    static constexpr const char* DEFAULT_VERSION = "TOLK";

    static const std::shared_ptr<LoginModule>& instance();

    // Set when the login is started from the cover.
    bool startLogined = false;

    void initUICallback() override;

    // Sets the cover's login buttons from the platform manager and shows "PanelCover".
    void showPanleCover();
    // Shows the current zone's name and the version on the cover, then asks for the platform's login.
    void startLogin();
    // Ends the login; with reloadResources the init screen and the data check follow, else the cover.
    void logout(bool reloadResources);

    // The data check of the start-up flow, run 1 frame after a logout that reloads (the flow installs it).
    static void setReloadData(std::function<void()> fn);

    // The current zone: the newest last-login zone when still listed, else the highest-index new zone, else
    // the highest-index zone; null without a server list or zones.
    static std::shared_ptr<ZoneData> currentZone();
    // The version text of the cover: the stored code version ("TOLK" when none) and the launcher's logic
    // version in parentheses when known.
    static std::string versionText();

    std::shared_ptr<PanelCover> cover();

    static void resetForTests();

private:
    void onReloadTimer();
};

}  // namespace vt
