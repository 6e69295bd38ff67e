#pragma once
// The usage-analytics facade. It finds the launcher's analytics holder by class name; while no holder is
// found, or it is not initialised, every report is silent. A program started without the launcher has none.
#include <functional>
#include <memory>
#include <string>

namespace vt {

class AnalyticsMangerShell {
public:
    // What the launcher's holder offers the facade.
    class Holder {
    public:
        virtual ~Holder() = default;
        virtual bool initialized() const = 0;
        virtual void updateOnlineConfig() = 0;
        virtual void onResume() = 0;
        virtual void startLevel(const std::string& level) = 0;
        virtual void finishLevel(const std::string& level) = 0;
        virtual void failLevel(const std::string& level) { (void)level; }
        virtual void onEvent(const std::string& eventId) = 0;
        virtual void onKillProcess() = 0;
        virtual void onProfileSignIn(const std::string& accountId) { (void)accountId; }
        virtual void onProfileSignOff() {}
    };
    static constexpr const char* HOLDER_CLASS = "vt.updater.shell.analytics.AnalyticsManager";

    // The launcher registers its holder under HOLDER_CLASS.
    static void registerHolderClass(const std::string& name, std::function<std::shared_ptr<Holder>()> find);

    static void init();
    static void startLevel(const std::string& level);
    static void finishLevel(const std::string& level);
    static void failLevel(const std::string& level);
    static void onEvent(const std::string& eventId);
    static void onKillProcess();
    static void onProfileSignIn(const std::string& accountId);
    static void onProfileSignOff();

    static void resetForTests();

private:
    static Holder* active();
};

}  // namespace vt
