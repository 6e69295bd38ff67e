#pragma once
// The platform manager of a build started without the launcher (platform key "talvLocal"): no publisher SDK
// behind it. preInit does nothing; init ends with the init-finished event (on the next frame, as a platform
// answers); exit answers false, so the game asks itself, and forgets the login state; there are no share
// targets, and sharing or opening the browser only writes a log line. It logs in as a guest only: the device id
// is one of its own, made once and kept in the settings ("talvLocalDeviceId"), and the guest account id is made
// from it, so the same machine comes back as the same account. The login and logout results arrive on the next
// frame, as a platform answers. Binding ties the guest to an e-mail account: the account (never the password)
// is kept in the settings ("talvLocalBoundAccount"), so later logins of this machine are account logins; an
// external platform is not offered. Payment is a sandbox store's: a bill is paid at once and, on the next
// frame, reported to the zone server as the store's result report of that bill; the server credits each order
// once.
#include <functional>

#include "app/main/IPlatformManager.h"
#include "app/main/PlatformTopUpBillInfo.h"
#include "core/events/GlobalTimer.h"

namespace vt {

class TalvLocalPlatformManager : public IPlatformManager {
public:
    static constexpr const char* CLASS_NAME = "vt.updater.shell.platform.talv.TalvLocalPlatformManager";
    ~TalvLocalPlatformManager() override;

    void preInit() override {}
    void init() override;
    bool exit() override;
    bool isLogined() const override { return logined_; }
    std::vector<int32_t> supportSharePlatform() const override { return {}; }
    void share(int32_t target, const std::string& name, const std::string& caption, const std::string& description,
               const std::string& pictureUrl, const std::string& link) override;
    void openBrowser(const std::string& url) override;

    void showPlatformLoginView() override {}
    void loginByVisitor() override;
    void logout() override;
    bool showLoginVisitorButton() const override { return true; }
    void bindAccount(const std::string& account, const std::string& password) override;
    void bindThridPlatform(int32_t platform) override;
    void pay(const std::shared_ptr<PlatformTopUpBillInfo>& bill) override;
    // How the sandbox store reports a paid bill to the zone server, installed by the program (the game's link
    // lies above this layer); without it a payment ends in the payment-failed event.
    using SandboxReport = std::function<void(const PlatformTopUpBillInfo& bill)>;
    static void setSandboxReport(SandboxReport fn);
    // The settings screen's account-centre button: this layer has no account centre.
    bool showSystemAccountButton() const override { return false; }

    static constexpr const char* BOUND_ACCOUNT_KEY = "talvLocalBoundAccount";

    // The login module marks a successful local login (the development console's forced login).
    void setLogined(bool v) { logined_ = v; }

    static constexpr const char* DEVICE_ID_KEY = "talvLocalDeviceId";
    // The stored device id, made (16 random bytes in hex) and stored on first use.
    static std::string deviceId();

private:
    void onInitFinished(const amf::Value&);
    void onLoginDue(const amf::Value&);
    void onLogoutDue(const amf::Value&);
    void onBindDue(const amf::Value&);
    int32_t bindReason_ = 0;
    std::string bindAccount_;
    bool logined_ = false;
    // The answers the local platform gives a frame later, as a real one answers asynchronously.
    TimerHandle initDue_, loginDue_, logoutDue_, bindDue_, payDue_;
    std::shared_ptr<PlatformTopUpBillInfo> paying_;
};

}  // namespace vt
