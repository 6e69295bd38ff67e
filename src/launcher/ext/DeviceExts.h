#pragma once
// The wrappers of the usage-analytics, device-identity, toolkit and local-notification extensions.
//   AnalyticsExt           made by its holder; context on first use; with `debug` each operation traces its name
//                          (never the app key); initSDK reaches the SDK once
//   ExtUDIDController      never raises: without the extension platformSupport answers false and calls do
//                          nothing; the identity arrives as the status event "getOpenUDID"
//   TalvToolkitController  gameReboot raises when the extension is missing; its status events go on to its
//                          listeners. The first build is no event source, its gameReboot does nothing and it
//                          disposes of its context only itself.
//   LocalNotificationExt   its context is made by init() only; calls before it raise. The first build passes
//                          no badge number.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launcher/ext/ExtSupport.h"

namespace vt {

class AnalyticsExt {
public:
    static constexpr const char* EXTENSION_ID = "kestova.ext.analytics";
    static constexpr int32_t PAY_SOURCE_APPSTORE = 1, PAY_SOURCE_ALIPAY = 2, PAY_SOURCE_CHINABANK = 3,
                             PAY_SOURCE_TENPAY = 4, PAY_SOURCE_CHINAMOBILE = 5, PAY_SOURCE_UNICOM = 6,
                             PAY_SOURCE_CHINATELECOM = 7, PAY_SOURCE_PAYPAL = 8;
    static constexpr int32_t BONUS_SOURCE_PLAYER = 1, BONUS_SOURCE_DEVELOPERS = 2, BONUS_SOURCE_GAME = 3;

    bool debug = true;
    bool inited() const { return inited_; }

    void initSDK(bool debugOn = true, const std::optional<std::string>& appKey = std::nullopt,
                 const std::optional<std::string>& channelId = std::nullopt);
    void onResume();
    void onPause();
    void startLevel(const std::string& level);
    void failLevel(const std::string& level);
    void finishLevel(const std::string& level);
    void payForCoin(double money, double coin, int32_t source);
    void payForItem(double money, const std::string& item, int32_t num, double price, int32_t source);
    void useCoin(const std::string& item, int32_t num, double price);
    void setPlayerLevel(int32_t level);
    void bonus(int32_t coin, int32_t trigger);
    void onKillProcess();
    std::string getDeviceInfo();
    void updateOnlineConfig();
    void onEvent(const std::string& eventId);
    void onProfileSignIn(const std::string& id, const std::optional<std::string>& provider = std::nullopt);
    void onProfileSignOff();

    const natives::ContextPtr& context();

private:
    amf::Value call(const char* name, const std::string& fn, std::vector<amf::Value> args = {});
    natives::ContextPtr context_;
    bool inited_ = false;
};

class ExtUDIDController {
public:
    static constexpr const char* EXTENSION_ID = "kestova.iosdevice";
    static ExtUDIDController& instance();

    bool platformSupport();
    void setOpenUDIDCallback(std::function<void(const std::string&)> fn) { openUDIDCallback_ = std::move(fn); }
    void getDeviceUDID();
    void setDeviceUDID(const std::string& udid, const std::string& verifyCode);

    static void resetForTests();

private:
    bool ensureContext();
    natives::ContextPtr context_;
    std::function<void(const std::string&)> openUDIDCallback_;
};

class TalvToolkitController {
public:
    static constexpr const char* EXTENSION_ID = "kestova.talvtoolkit";
    static TalvToolkitController& instance();
    explicit TalvToolkitController(ExtBuild build = ExtBuild::Second) : build_(build) {}
    ~TalvToolkitController();
    TalvToolkitController(const TalvToolkitController&) = delete;
    TalvToolkitController& operator=(const TalvToolkitController&) = delete;

    bool platformSupport();
    void gameReboot(int32_t delayTime = 1000);
    void dispose();
    // The extension's status events, raised again unchanged (second build only).
    using StatusListener = std::function<void(const natives::StatusEvent&)>;
    void addStatusListener(StatusListener fn);

private:
    void onStatus(const natives::StatusEvent& e);
    ExtBuild build_;
    natives::ContextPtr context_;
    std::vector<StatusListener> listeners_;
};

class LocalNotificationExt {
public:
    static constexpr const char* EXTENSION_ID = "com.kestova.ext.localnotification";
    static constexpr int32_t INTERVAL_TYPE_NO_REPEAT = 0, INTERVAL_TYPE_MINUTE = 1, INTERVAL_TYPE_HOUR = 2,
                             INTERVAL_TYPE_DAY = 3, INTERVAL_TYPE_WEEK = 4, INTERVAL_TYPE_MONTH = 5,
                             INTERVAL_TYPE_YEAR = 6;
    static LocalNotificationExt& instance();
    explicit LocalNotificationExt(ExtBuild build = ExtBuild::Second) : build_(build) {}

    void init();
    // time: the epoch time in milliseconds as decimal digits.
    void notifyMsg(const std::string& time, int32_t interval, const std::string& body, int32_t number);
    void cancelAll();
    void resetForTests() { context_.reset(); }

private:
    const natives::ContextPtr& ready();
    ExtBuild build_;
    natives::ContextPtr context_;
};

}  // namespace vt
