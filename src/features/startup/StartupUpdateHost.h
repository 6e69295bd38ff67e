#pragma once
// The application's answers to the update check: the server list's content servers, the spinner of the UI
// root, the classic-overlay confirm, the GPU root's touch switch, the login module's started flag, the text
// table and the system browser.
#include <functional>
#include <string>

#include "app/main/UpdateCheckerHost.h"
#include "core/base/Installed.h"

namespace vt {

// The classic-overlay confirm of the update check (the shared screens' one), installed by the program's shell.
class StartupConfirmLink : public Installed<StartupConfirmLink> {
public:
    // Shows text, confirm label and confirm callback (empty for none); false when there is no such confirm, and
    // the frame's notice stands in.
    virtual bool show2dConfirm(const std::string& text, const std::string& confirmLabel,
                               std::function<void()> onConfirm) {
        (void)text, (void)confirmLabel, (void)onConfirm;
        return false;
    }
    // Closes it again.
    virtual void hide2dConfirm() {}
};

class StartupUpdateHost : public UpdateCheckerHost {
public:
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
};

}  // namespace vt
