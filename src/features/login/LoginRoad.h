#pragma once
// The login feature's answers to the start-up flow (the login controller and the server list); the program
// installs them.
#include "frame/LoginRoadLink.h"

namespace vt {

class LoginRoad : public LoginRoadLink {
public:
    void showCover() override;
    std::string coverFolder() override;
    void showCoverLogo() override;
    void startLogin() override;
    void clearLoginStarted() override;
    std::optional<CdnInfo> cdnData(const std::string& platform) override;
};

}  // namespace vt
