/*
 * Passes the start-up flow's requests on to the shared login module and answers its questions
 * about the cover folder and the content servers. No state is kept here; each call looks up the
 * current object again.
 */
#include "features/login/LoginRoad.h"

#include "features/login/LoginModule.h"
#include "features/login/PanelCover.h"
#include "features/login/ServerContainer.h"

namespace vt {

void LoginRoad::showCover() { LoginModule::instance()->showPanleCover(); }

std::string LoginRoad::coverFolder() { return CoverContent::folder(); }

void LoginRoad::showCoverLogo() {
    if (auto cover = LoginModule::instance()->cover()) cover->showLogo();
}

void LoginRoad::startLogin() { LoginModule::instance()->startLogin(); }

void LoginRoad::clearLoginStarted() { LoginModule::instance()->startLogined = false; }

std::optional<CdnInfo> LoginRoad::cdnData(const std::string& platform) {
    auto servers = ServerContainer::instance();
    // Without a server list, or with one that carries no CDN data, the caller gets nullopt.
    if (!servers || !servers->cdnData) return std::nullopt;
    return CdnInfo{servers->cdnData->cdnList, servers->cdnData->updateUrl(platform)};
}

}  // namespace vt
