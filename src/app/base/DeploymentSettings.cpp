/*
 * Reads the deployment file into a settings object kept for the whole process. The first call of
 * current() loads the file, or takes the defaults when it is missing, and later calls return the
 * same object. Setting or resetting replaces or drops it.
 */
#include "app/base/DeploymentSettings.h"

#include <charconv>
#include <memory>

#include "core/base/Utility.h"
#include "platform/runtime/Files.h"

namespace vt {

namespace {
const char* const CLASS_NAME = "vt::DeploymentSettings";

// An empty pointer means that nothing is loaded yet, which is what current() tests.
std::unique_ptr<DeploymentSettings>& slot() {
    static std::unique_ptr<DeploymentSettings> s;
    return s;
}
}  // namespace

DeploymentSettings DeploymentSettings::parse(const std::string& text) {
    DeploymentSettings s;
    for (const auto& line : Utility::splitResList(text)) {
        // Only the first "=" splits, so "a=b=c" gives key "a" and value "b=c". The message below
        // leaves out the line's text, which might hold the salt.
        auto eq = line.find('=');
        if (eq == std::string::npos) {
            Utility::error(CLASS_NAME, std::string(FILE_NAME) + ": 无法识别的行（缺少 =）");
            continue;
        }
        const std::string key = Utility::trim(line.substr(0, eq));
        const std::string value = Utility::trim(line.substr(eq + 1));
        if (key == "account_md5_salt") {
            if (value.empty()) {
                Utility::error(CLASS_NAME, std::string(FILE_NAME) + ": account_md5_salt 为空，已忽略");
                continue;
            }
            s.accountMd5Salt = value;
        } else if (key == "default_server_ip") {
            s.defaultServerIp = value;
        } else if (key == "default_server_port") {
            int32_t port = 0;
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), port);
            // from_chars stops at the first character that is no digit: "80x" yields 80 without an
            // error, and only the end-pointer test refuses it.
            if (ec != std::errc() || p != value.data() + value.size() || port < 1 || port > 65535) {
                Utility::error(CLASS_NAME, std::string(FILE_NAME) + ": default_server_port 不是有效端口：" + value);
                continue;
            }
            s.defaultServerPort = port;
        } else if (key == "default_account_id") {
            s.defaultAccountId = value;
        } else if (key == "default_zone_id") {
            s.defaultZoneId = value;
        } else {
            Utility::error(CLASS_NAME, std::string(FILE_NAME) + ": 未知的设置项：" + key);
        }
    }
    return s;
}

DeploymentSettings DeploymentSettings::load() {
    auto text = runtime::Files::readText(runtime::Root::Install, FILE_NAME);
    if (!text) {
        Utility::debug(CLASS_NAME, std::string(FILE_NAME) + " 不存在，使用默认设置");
        return DeploymentSettings{};
    }
    return parse(*text);
}

const DeploymentSettings& DeploymentSettings::current() {
    auto& s = slot();
    if (!s) s = std::make_unique<DeploymentSettings>(load());
    return *s;
}

// The old object is destroyed here, so references obtained earlier from current() become invalid.
void DeploymentSettings::set(const DeploymentSettings& s) { slot() = std::make_unique<DeploymentSettings>(s); }

void DeploymentSettings::resetForTests() { slot().reset(); }

}  // namespace vt
