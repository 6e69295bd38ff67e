#pragma once
// The settings a deployment gives the client in its install folder, file "deployment.conf": one "key=value"
// a line, lines starting with "#" and empty lines ignored, blanks around keys and values trimmed.
//   account_md5_salt      the salt of the account requests' digests (default "Lorvakin$%^", the account
//                         service's unless a deployment sets its own; an empty value is ignored)
//   default_server_ip     the default zone-server entry: address (default "127.0.0.1"),
//   default_server_port   port (default 20241),
//   default_account_id    account id (default "account"),
//   default_zone_id       zone id (default "zone_101")
// The salt is a secret: it is never written to the log.
#include <cstdint>
#include <optional>
#include <string>

namespace vt {

struct DeploymentSettings {
    static constexpr const char* FILE_NAME = "deployment.conf";

    std::string accountMd5Salt = "Lorvakin$%^";
    std::string defaultServerIp = "127.0.0.1";
    int32_t defaultServerPort = 20241;
    std::string defaultAccountId = "account";
    std::string defaultZoneId = "zone_101";

    // The settings of the install folder's file (defaults when it is missing); a line that cannot be read
    // (no "=", an unknown key, a port that is not a number in 1..65535) is logged and skipped.
    static DeploymentSettings load();
    static DeploymentSettings parse(const std::string& text);

    // The settings in force: loaded on first use, or as set (tests, the launcher).
    static const DeploymentSettings& current();
    static void set(const DeploymentSettings& s);
    static void resetForTests();
};

}  // namespace vt
