#pragma once
// The default platform manager every concrete one derives from. init asks the device identity (each call asks
// again); the platform* operations raise the events; everything else answers harmlessly: changeZone false,
// exit clears the login and answers false (the game asks itself), the visitor button hidden, the account and
// user-centre buttons shown, no third platform and no sharing, and the operations no platform stands behind
// only write a debug line. The login flag is set before the login event is raised, so a listener that asks
// isLogined while handling it hears true. Listeners may call back into the manager (the logout listener calls
// init): events are raised after the manager's own state is settled.
#include <optional>
#include <string>

#include "app/main/IPlatformManager.h"
#include "app/main/PlatformTopUpBillInfo.h"
#include "launcher/platform/PlatformEvents.h"

namespace vt {

class BasePlatformManager : public IPlatformManager {
public:
    void preInit() override {}
    void init() override;
    virtual void onDeviceIDRead(const std::string& uuid, const std::optional<std::string>& verifyCode);
    virtual void onInitFinish();
    void loginByVisitor() override {}
    void accountRegist(const std::optional<std::string>& defalutAccount) override { (void)defalutAccount; }
    void loginByAccount() override {}
    void zoneVerifyFail() override {}
    void logout() override {}
    virtual std::optional<std::string> getSplashScreen() const { return std::nullopt; }
    void showGameBar() override;
    void hideGameBar() override;
    void pay(const std::shared_ptr<PlatformTopUpBillInfo>& bill) override;
    bool isLogined() const override { return _isLogined; }
    bool changeZone(const std::string& id) override {
        (void)id;
        return false;
    }
    bool exit() override;
    virtual void platformLoginSuccess(const std::string& accountId, const std::string& accountName,
                                      const std::string& tokenId);
    virtual void platformLoginFail(const std::string& accountId, int32_t reason);
    virtual void platformLogoutSuccess();
    void showPlatformCenterView() override;
    void showPlatformLoginView() override;
    bool showLoginAccountButton() const override { return true; }
    bool showLoginVisitorButton() const override { return false; }
    virtual void platformPaymentSuccess(int32_t code, const std::string& msg);
    virtual void platformPaymentFail(int32_t code, const std::string& msg);
    bool showSystemAccountButton() const override { return true; }
    void zoneLoginResponse(bool success, const std::shared_ptr<NetMessage>& reply) override {
        (void)success, (void)reply;
    }
    void userCreateResponse(bool success, const std::shared_ptr<NetMessage>& reply) override {
        (void)success, (void)reply;
    }
    void userLevelChangeResponse(int32_t oldLevel, int32_t newLevel) override { (void)oldLevel, (void)newLevel; }
    void payResultSuccess(const std::shared_ptr<NetMessage>& reply) override { (void)reply; }
    void payResultFail(const std::shared_ptr<NetMessage>& reply) override { (void)reply; }
    void bindAccount(const std::string& account, const std::string& password) override { (void)account, (void)password; }
    std::optional<std::vector<int32_t>> supportLoginThridPlatform() const override { return std::nullopt; }
    void loginThridPlatform(int32_t platformId) override;
    void bindThridPlatform(int32_t platformId) override;
    std::vector<int32_t> supportSharePlatform() const override { return {}; }
    void share(int32_t platformId, const std::string& name, const std::string& caption, const std::string& description,
               const std::string& pictureUrl, const std::string& link) override;
    void openBrowser(const std::string& url) override;

    const std::optional<std::string>& deviceId() const { return deviceId_; }

protected:
    // Raises an event to the game's listener of its type.
    void raise(const std::string& type, const amf::Value& params) { dispatch(type, params); }
    std::optional<std::string> deviceId_;
    std::optional<std::string> verifyCode_;
    bool _isLogined = false;
};

}  // namespace vt
