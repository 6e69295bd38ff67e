#pragma once
// The start-up flow and the login road, each calling the other without including its feature.
#include <optional>
#include <string>

#include "app/main/UpdateCheckerHost.h"
#include "core/base/Installed.h"

namespace vt {

// The login road as the start-up flow drives it: the cover, its logo, the login's start and its started flag,
// and the content servers of the server list. The login feature answers it (LoginRoad) and the program installs
// that; until then the start-up flow stops before the cover and the update check finds no content servers.
class LoginRoadLink : public Installed<LoginRoadLink> {
public:
    // Shows the cover screen.
    virtual void showCover() {}
    // The cover's texture folder, whose pictures the start-up flow decodes ahead; empty for none.
    virtual std::string coverFolder() { return {}; }
    // Plays the cover's logo once the cover exists.
    virtual void showCoverLogo() {}
    // Starts the login (the platform's first, then the zone's).
    virtual void startLogin() {}
    // Lets the next start of the login road run again (an update check that restarts it).
    virtual void clearLoginStarted() {}
    // The server list's content servers and the update page of the platform, none before the list is in.
    virtual std::optional<CdnInfo> cdnData(const std::string& platform) {
        (void)platform;
        return std::nullopt;
    }
};

// The data check of the start-up flow, run 1 frame after a logout that reloads; the start-up flow installs it.
class LoginReloadLink : public Installed<LoginReloadLink> {
public:
    virtual void reloadData() {}
};

}  // namespace vt
