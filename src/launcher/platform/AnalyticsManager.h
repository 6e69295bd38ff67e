#pragma once
// The launcher's holder of the usage-analytics SDK: it starts the SDK once per process, before the display,
// and the game's facade reaches it by class name to forward its reports. A missing extension leaves it
// silent (not inited), and a later init does nothing. TalvToolkitManager offers a restart of the application.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/main/AnalyticsMangerShell.h"
#include "launcher/ext/DeviceExts.h"

namespace vt {

class AnalyticsManager : public AnalyticsMangerShell::Holder {
public:
    static constexpr const char* CLASS_NAME = AnalyticsMangerShell::HOLDER_CLASS;
    // Settings of the build: the SDK's application key (24 hexadecimal digits) and the channel tag of builds
    // for other systems than Android.
    static inline std::string APP_KEY = "b41e07c9d2f86a3e5b17c0d4";
    static inline std::string CHANNEL = "vantor_test";

    static const std::shared_ptr<AnalyticsManager>& instance();

    void init(bool debug = true, const std::optional<std::string>& appKey = std::nullopt,
              const std::optional<std::string>& channelId = std::nullopt);
    AnalyticsExt* analytics() const { return analytics_.get(); }
    bool inited() const { return inited_; }

    bool initialized() const override { return inited_; }
    std::string deviceInfo() const override {
        if (!analytics_) throw std::runtime_error("the usage-analytics SDK was never started");
        return analytics_->getDeviceInfo();
    }
    void updateOnlineConfig() override { analytics_->updateOnlineConfig(); }
    void onResume() override { analytics_->onResume(); }
    void startLevel(const std::string& level) override { analytics_->startLevel(level); }
    void finishLevel(const std::string& level) override { analytics_->finishLevel(level); }
    void failLevel(const std::string& level) override { analytics_->failLevel(level); }
    void onEvent(const std::string& eventId) override { analytics_->onEvent(eventId); }
    void onKillProcess() override { analytics_->onKillProcess(); }
    // The provider is always passed as none.
    void onProfileSignIn(const std::string& accountId) override { analytics_->onProfileSignIn(accountId, std::nullopt); }
    void onProfileSignOff() override { analytics_->onProfileSignOff(); }
    void onPause() override { analytics_->onPause(); }
    void payForCoin(double money, double coin, int32_t source) override { analytics_->payForCoin(money, coin, source); }
    void payForItem(double money, const std::string& item, int32_t num, double price, int32_t source) override {
        analytics_->payForItem(money, item, num, price, source);
    }
    void useCoin(const std::string& item, int32_t num, double price) override { analytics_->useCoin(item, num, price); }
    void setPlayerLevel(int32_t level) override { analytics_->setPlayerLevel(level); }
    void bonus(int32_t coin, int32_t trigger) override { analytics_->bonus(coin, trigger); }

    static void resetForTests();

private:
    std::unique_ptr<AnalyticsExt> analytics_;
    bool inited_ = false;
};

class TalvToolkitManager {
public:
    static TalvToolkitManager& instance();
    // Asks the application to exit, then the toolkit to start it again after 100 ms.
    void gameReboot();
};

// Every class of the launcher's platform layer the game reaches by name: the events and the bill, the
// publisher's platform manager, the analytics holder and the launcher's runtime tick.
void definePlatformClasses();

}  // namespace vt
