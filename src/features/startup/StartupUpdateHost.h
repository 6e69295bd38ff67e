#pragma once
// The application's answers to the update check: the server list's content servers, the spinner of the UI
// root, the classic-overlay confirm, the GPU root's touch switch, the login module's started flag, the text
// table and the system browser.
#include <functional>
#include <string>

#include "app/main/UpdateCheckerHost.h"

namespace vt {

class StartupUpdateHost : public UpdateCheckerHost {
public:
    // How a classic-overlay confirm is shown (text, confirm label, confirm callback or empty for none).
    using ConfirmFn = std::function<void(const std::string&, const std::string&, std::function<void()>)>;
    static void setConfirm(ConfirmFn fn);
    // How the installed confirm is closed again (with setConfirm).
    static void setHideConfirm(std::function<void()> fn);
    // Closes the confirm shown last.
    static void hideConfirm();

    std::optional<CdnInfo> cdnData() override;
    std::string platformKey() override;
    void showLoading(int32_t delayMs) override;
    void hideLoading() override;
    void show2dConfirm(const std::string& text, const std::string& confirmLabel,
                       std::function<void()> onConfirm) override;
    void setRootTouchable(bool touchable) override;
    void clearLoginStarted() override;
    std::string text(const std::string& key) override;
    bool openUrl(const std::string& url) override;
    void quitClient() override;
};

}  // namespace vt
