#pragma once
// The usage-analytics facade. It finds the launcher's analytics holder by class name; while no holder is
// found, or it is not initialised, every report is silent. A program started without the launcher has none.
// A report that fails is written to the debug log and goes no further.
#include <functional>
#include <memory>
#include <string>

#include "platform/gpu/EventDispatcher.h"

namespace vt {

class AnalyticsMangerShell {
public:
    // What the launcher's holder offers the facade.
    class Holder {
    public:
        virtual ~Holder() = default;
        virtual bool initialized() const = 0;
        // The SDK's own description of the device, for the debug log; may throw when the SDK is missing.
        virtual std::string deviceInfo() const { return {}; }
        virtual void updateOnlineConfig() = 0;
        virtual void onResume() = 0;
        virtual void startLevel(const std::string& level) = 0;
        virtual void finishLevel(const std::string& level) = 0;
        virtual void failLevel(const std::string& level) { (void)level; }
        virtual void onEvent(const std::string& eventId) = 0;
        virtual void onKillProcess() = 0;
        virtual void onProfileSignIn(const std::string& accountId) { (void)accountId; }
        virtual void onProfileSignOff() {}
        virtual void onPause() {}
        virtual void payForCoin(double money, double coin, int32_t source) { (void)money, (void)coin, (void)source; }
        virtual void payForItem(double money, const std::string& item, int32_t num, double price, int32_t source) {
            (void)money, (void)item, (void)num, (void)price, (void)source;
        }
        virtual void useCoin(const std::string& item, int32_t num, double price) { (void)item, (void)num, (void)price; }
        virtual void setPlayerLevel(int32_t level) { (void)level; }
        virtual void bonus(int32_t coin, int32_t trigger) { (void)coin, (void)trigger; }
    };
    static constexpr int32_t PAY_SOURCE_APPSTORE = 1, PAY_SOURCE_ALIPAY = 2, PAY_SOURCE_CHINABANK = 3,
                             PAY_SOURCE_TENPAY = 4, PAY_SOURCE_CHINAMOBILE = 5, PAY_SOURCE_UNICOM = 6,
                             PAY_SOURCE_CHINATELECOM = 7, PAY_SOURCE_PAYPAL = 8, PAY_SOURCE_OTHER = 99;
    static constexpr int32_t BONUS_SOURCE_PLAYER = 1, BONUS_SOURCE_DEVELOPERS = 2, BONUS_SOURCE_GAME = 3;
    static constexpr int32_t STATE_TYPE_RESUME = 1, STATE_TYPE_PAUSE = 2;
    static constexpr const char* HOLDER_CLASS = "vt.updater.shell.talvtoolkit.AnalyticsManager";

    // The launcher registers its holder under HOLDER_CLASS.
    static void registerHolderClass(const std::string& name, std::function<std::shared_ptr<Holder>()> find);

    // Finds the holder; when its SDK was started, reports a resume and follows the application's throttle
    // events on `app` (the stage) from then on.
    static void init(gpu::EventDispatcher* app = nullptr);
    static void startLevel(const std::string& level);
    static void finishLevel(const std::string& level);
    static void failLevel(const std::string& level);
    static void onEvent(const std::string& eventId);
    static void onKillProcess();
    static void onProfileSignIn(const std::string& accountId);
    static void onProfileSignOff();
    // Resume and pause reports alternate: a repeated one reaches the SDK once.
    static void onResume();
    static void onPause();
    // The application's throttle events: "pause" and "throttle" report a pause, "resume" a resume.
    static void onThrottle(const std::string& state);
    static void onThrottleEvent(gpu::Event& e);
    static void payForCoin(double money, double coin, int32_t source);
    static void payForItem(double money, const std::string& item, int32_t num, double price, int32_t source);
    static void useCoin(const std::string& item, int32_t num, double price);
    static void setPlayerLevel(int32_t level);
    static void bonus(int32_t coin, int32_t trigger);
    // Nothing to send: the SDK sends by itself.
    static void flush() {}
    static int32_t state();

    static void resetForTests();

    // The dispatcher whose throttle events the facade follows, none before init found a started SDK.
    static gpu::EventDispatcher* throttleSource();

    // The holder when the SDK was started, else none.
    static Holder* active();
};

}  // namespace vt
