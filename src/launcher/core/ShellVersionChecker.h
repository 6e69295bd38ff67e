#pragma once
// One version check against the content servers: reads the local version list, fetches the same list from the
// first content server that answers, stores the server's copy as path + "_tmp" and tells whether the local
// version is older. It ends with exactly one event: "complete", or "ioError"/"securityError" when it failed for
// good. Each address gets three retries (the first at the next frame, the others 3000 ms apart); the first
// address also has its first request, so it is asked four times and every further address three.
// Requests move on from the frame (the launcher scheduler polls the HTTP layer while one runs); destroying the
// checker drops its request and its pending retry.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launcher/core/ShellGlobalTimer.h"
#include "platform/http/HttpClient.h"

namespace vt {

struct ShellCheckEvent {
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* IO_ERROR = "ioError";
    static constexpr const char* SECURITY_ERROR = "securityError";
    std::string type;
    std::string text;  // why it failed; empty on success
};

class ShellVersionChecker {
public:
    static constexpr int32_t MAX_RECONNECT_TIME = 3;
    static constexpr int32_t RECONNECT_INTERVAL = 3000;
    static constexpr size_t MAX_LIST_BYTES = 64u << 10;  // a version list is a few lines

    explicit ShellVersionChecker(http::HttpClient* client = &http::HttpClient::shared());
    ~ShellVersionChecker();
    ShellVersionChecker(const ShellVersionChecker&) = delete;
    ShellVersionChecker& operator=(const ShellVersionChecker&) = delete;

    void onEvent(std::function<void(const ShellCheckEvent&)> fn) { listener_ = std::move(fn); }

    // Starts the check. useStorage: the local list is the storage copy when there is one, else the installed
    // one; false reads the installed copy only. The key chooses the version line ("oskel=1.2"); none takes the
    // default lines.
    void check(std::vector<std::string> cdnUrls, const std::string& localPath,
               const std::optional<std::string>& platform = std::nullopt, bool useStorage = true);

    bool hasNewVersion() const { return hasNewVersion_; }
    // The address in use, ending in "/".
    std::string baseUrl() const;
    // The server's list as downloaded becomes the storage copy of the local path (nothing when none was
    // downloaded). Refused, with a log line, when it names an older version than the local one: a stale or
    // rolled-back server must not make the launcher forget what it has.
    bool writeVersionFile();
    // The version for the checker's key from the storage copy of the local path, else the installed one; none,
    // with an "ioError" to the listener, when neither exists.
    std::optional<std::string> getLocalVersion();
    std::optional<std::string> serverVersion() const { return serverVersion_; }

private:
    void request();
    void onResponse(uint64_t gen, const http::Response& r);
    void onFailure(const http::Response& r);
    void raise(const std::string& type, const std::string& text);
    void pollFrame();
    static std::string withSlash(const std::string& url);

    http::HttpClient* client_;
    std::function<void(const ShellCheckEvent&)> listener_;
    std::vector<std::string> urls_;
    size_t nextUrl_ = 0;
    std::string current_;
    std::string url_;
    std::string localPath_;
    std::optional<std::string> platform_;
    int32_t reconnect_ = 0;
    std::vector<std::string> localList_;
    std::vector<uint8_t> serverBytes_;
    bool downloaded_ = false;
    std::optional<std::string> localVersion_, serverVersion_;
    bool hasNewVersion_ = false;
    http::RequestId request_ = 0;
    uint64_t gen_ = 0;
    TimerHandle poll_, retry_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vt
