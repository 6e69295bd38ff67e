#pragma once
// The publisher's platform manager (platform key "oskel"). It starts the publisher's two SDKs, turns the login
// SDK's status events into platform events, carries a switch of account through a logout and a new login,
// starts payments, reports role data when the player logs into a zone, is created and levels up, and opens
// the SDK's user centre and exit dialog. WqPlatformController drives the login and payment SDK and hears its
// status events; PruvPlatformController drives the data-analytics SDK. The player, the zone and the game's
// constants are read by class name. The login token and the device ids are never written to a log.
#include <optional>
#include <string>

#include "launcher/platform/ApplicationExit.h"
#include "launcher/platform/BasePlatformManager.h"

namespace vt {

class OskelPlatformManager : public BasePlatformManager {
public:
    static constexpr const char* CLASS_NAME = "vt.updater.shell.platform.oskel.OskelPlatformManager";
    static constexpr const char* EXTENDDATA_TYPE_LOGIN_ROLE = "loginRole";
    static constexpr const char* EXTENDDATA_TYPE_CREATE_ROLE = "createRole";
    static constexpr const char* EXTENDDATA_TYPE_UPGRADE_ROLE = "upgradeRole";

    void init() override;
    void loginByAccount() override;
    void showGameBar() override {}
    void hideGameBar() override {}
    void pay(const std::shared_ptr<PlatformTopUpBillInfo>& bill) override;
    void logout() override;
    void showPlatformCenterView() override;
    void showPlatformLoginView() override;
    // The digits at the end of the current zone's id ("zone_101" -> "101"); "1" when they do not read as a number.
    std::string readZoneIdInt() const;
    void zoneLoginResponse(bool success, const std::shared_ptr<NetMessage>& reply) override;
    void userCreateResponse(bool success, const std::shared_ptr<NetMessage>& reply) override;
    void userLevelChangeResponse(int32_t oldLevel, int32_t newLevel) override;
    void wqLoginSuccess(const std::string& accountId, const std::string& accountName, const std::string& appId,
                        const std::string& channel, const std::string& uid, const std::string& token,
                        const std::string& ext);
    void wqSwitchAccountSuccess(const std::string& accountId, const std::string& accountName, const std::string& appId,
                                const std::string& channel, const std::string& uid, const std::string& token,
                                const std::string& ext);
    // The sandbox store's answer to the bill being paid (a store that pays nothing real marks its answers so):
    // paid, the bill is reported to the zone server through the game's top-up result request, which credits
    // it; refused, the game hears why through the payment-failed event. A real store's pay results change
    // nothing: its server tells the zone server.
    void sandboxPaid(const std::string& productId);
    void sandboxRefused(int32_t code, const std::string& msg);
    const std::shared_ptr<PlatformTopUpBillInfo>& payingBill() const { return paying_; }
    // The game's class and operation that send a paid bill's result report.
    static constexpr const char* SANDBOX_REPORT_CLASS = "vt.topup.TopUpModule";
    static constexpr const char* SANDBOX_REPORT_OP = "reportSandboxPayment";

    // Opens the SDK's exit dialog and answers true; an SDK without one answers false, so the game asks itself.
    bool exit() override;
    void preInit() override;

    // The role-data report as JSON text; none without a player record or a current zone.
    std::optional<std::string> readExtendData() const;
    bool inited() const { return inited_; }
    const std::optional<std::string>& platfromDeviceId(int part) const {
        return part == 0 ? platfromDeviceId_ : part == 1 ? platfromDeviceId1_ : platfromDeviceId2_;
    }
    // The last-made login event (tests).
    const std::optional<PlatformLoginEvent>& switchAccountEvent() const { return switchAccountEvent_; }

    // The readZoneIdInt rule on a zone id.
    static std::string zoneIdDigits(const std::string& zoneId);

private:
    std::string readZoneId() const;
    PlatformLoginEvent createLoginEvent(const std::string& accountId, const std::string& accountName,
                                        const std::string& appId, const std::string& channel, const std::string& uid,
                                        const std::string& token, const std::string& ext) const;

    bool inited_ = false;
    std::optional<PlatformLoginEvent> switchAccountEvent_;
    std::string accountId_, channel_;
    std::optional<std::string> platfromDeviceId_, platfromDeviceId1_, platfromDeviceId2_;
    // The bill handed to the SDK, until the sandbox store answers for it.
    std::shared_ptr<PlatformTopUpBillInfo> paying_;
};

class WqPlatformController {
public:
    static WqPlatformController& instance();
    OskelPlatformManager* platformManager = nullptr;

    void init();
    void showLoginWiew();
    void logout();
    void showCenterView();
    void pay(double moneyAmount, const std::string& productName, const std::string& productId,
             const std::string& appName, const std::string& appUserName, const std::string& appUserId,
             const std::string& cpInfo, const std::string& appUserLevel, const std::string& serverId,
             const std::string& appExt1);
    void oskelSubmitExtendData(const std::optional<std::string>& type, const std::optional<std::string>& jsonExData);
    // True when the SDK shows its own exit flow.
    bool wqExitGame();

    static void resetForTests();

private:
    void onStatus(const std::string& tag, const std::string& level);
    bool listening_ = false;
};

class PruvPlatformController {
public:
    // Settings of the build: the publisher-side application id and the channel.
    static inline std::string APP_ID = "com.kestova.vantor";
    static constexpr const char* CHANNEL = "oskel";
    static PruvPlatformController& instance();

    void init();
    void oskelLogin(const std::string& oskelId, const std::string& loginType);
    void roleLogin(const std::string& accountId, const std::string& serverId, int32_t levelId);
    void roleCreate(const std::string& accountId, const std::string& serverId);
    void roleLogout();
    std::string getDeviceId();
};

}  // namespace vt
