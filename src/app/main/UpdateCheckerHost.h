#pragma once
// What the update check asks of the rest of the client: the server list's content-server data, the platform
// key, the busy spinner, the classic-overlay confirm dialog, the GPU root's touch switch, the login module's
// started flag, the text table and the system's web browser. The start-up flow installs the application's
// answers; tests install a recorder.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vt {

// The content-server part of the server list.
struct CdnInfo {
    std::vector<std::string> cdnList;       // base addresses without a trailing "/", in order of preference
    std::optional<std::string> updateUrl;   // store page for this platform key, else the "all" one
};

class UpdateCheckerHost {
public:
    virtual ~UpdateCheckerHost() = default;
    // Nullopt while the server list has no content-server data.
    virtual std::optional<CdnInfo> cdnData() = 0;
    virtual std::string platformKey() = 0;
    virtual void showLoading(int32_t delayMs) = 0;
    virtual void hideLoading() = 0;
    // The classic-overlay confirm with one button (none when onConfirm is empty); may throw.
    virtual void show2dConfirm(const std::string& text, const std::string& confirmLabel,
                               std::function<void()> onConfirm) = 0;
    virtual void setRootTouchable(bool touchable) = 0;
    virtual void clearLoginStarted() = 0;
    virtual std::string text(const std::string& key) = 0;
    // Opens an http(s) address in the system's web browser; false when it could not be started.
    virtual bool openUrl(const std::string& url) = 0;
};

}  // namespace vt
