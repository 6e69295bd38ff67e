/*
 * Keeps the process-wide server entries behind one function-local pointer, which stays null until
 * the first insertion and is null again after a reset.
 */
#include "core/net/ServerInfo.h"

namespace vt {

std::unique_ptr<std::vector<std::shared_ptr<ServerInfo>>>& ServerInfo::list() {
    static std::unique_ptr<std::vector<std::shared_ptr<ServerInfo>>> l;
    return l;
}

void ServerInfo::insertServerInfos(const std::string& ip, int32_t port, const std::string& accountId,
                                   const std::string& zoneId) {
    if (!list()) list() = std::make_unique<std::vector<std::shared_ptr<ServerInfo>>>();
    auto e = std::make_shared<ServerInfo>();
    e->serverIP = ip;
    e->serverPort = port;
    e->accountId = accountId;
    e->zoneId = zoneId;
    list()->push_back(std::move(e));
}

std::shared_ptr<ServerInfo> ServerInfo::getServerInfo(int32_t idx) {
    // The sign is tested before the cast, since -1 as size_t would be a huge index. The entry is
    // shared, so a caller's copy outlives a reset.
    if (!list() || idx < 0 || size_t(idx) >= list()->size()) return nullptr;
    return (*list())[size_t(idx)];
}

void ServerInfo::resetForTests() { list().reset(); }

}  // namespace vt
