#pragma once
// Server entries: address, port, account id and zone id, in a process-wide list that the application frame fills.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vt {

class ServerInfo {
public:
    std::string serverIP;
    int32_t serverPort = 0;
    std::string accountId;
    std::string zoneId;

    // Creates the list when absent and appends an entry.
    static void insertServerInfos(const std::string& ip, int32_t port, const std::string& accountId,
                                  const std::string& zoneId);
    // The entry at idx; null when the list is absent or has no such index.
    static std::shared_ptr<ServerInfo> getServerInfo(int32_t idx = 0);
    // Drops the list (tests).
    static void resetForTests();

private:
    static std::unique_ptr<std::vector<std::shared_ptr<ServerInfo>>>& list();
};

}  // namespace vt
