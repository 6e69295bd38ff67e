#include "launcher/platform/AnalyticsManager.h"

#include "core/base/Utility.h"
#include "launcher/core/LogicAgentEntry.h"
#include "launcher/platform/ApplicationExit.h"
#include "launcher/platform/PlatformEvents.h"
#include "launcher/platform/ShellNativeViews.h"
#include "launcher/platform/ShellRuntime.h"
#include "launcher/platform/oskel/OskelPlatformManager.h"

namespace vt {

namespace {
constexpr const char* kClass = "vt.updater.shell.talvtoolkit.AnalyticsManager";
std::shared_ptr<AnalyticsManager>& slot() {
    static std::shared_ptr<AnalyticsManager> s = std::make_shared<AnalyticsManager>();
    return s;
}
}  // namespace

const std::shared_ptr<AnalyticsManager>& AnalyticsManager::instance() { return slot(); }

void AnalyticsManager::resetForTests() { slot() = std::make_shared<AnalyticsManager>(); }

void AnalyticsManager::init(bool debug, const std::optional<std::string>& appKey,
                            const std::optional<std::string>& channelId) {
    // The key stays out of the log.
    Utility::debug(kClass, std::string("init debug:") + (debug ? "true" : "false") + " channel:" + channelId.value_or("null"));
    if (analytics_) return;
    analytics_ = std::make_unique<AnalyticsExt>();
    try {
        analytics_->initSDK(debug, appKey, channelId);
        inited_ = true;
    } catch (const std::exception& e) {
        Utility::debug(kClass, std::string("analytics not started: ") + e.what());
    }
}

TalvToolkitManager& TalvToolkitManager::instance() {
    static TalvToolkitManager t;
    return t;
}

void TalvToolkitManager::gameReboot() {
    ApplicationExit::get().exitApplication();
    TalvToolkitController::instance().gameReboot(100);
}

void definePlatformClasses() {
    auto& space = LogicAgentEntry::space();
    definePlatformEventClasses(space);
    auto oskel = std::make_shared<runtime::FnClassRef>(OskelPlatformManager::CLASS_NAME);
    oskel->factory([] { return std::static_pointer_cast<void>(std::static_pointer_cast<IPlatformManager>(
                            std::make_shared<OskelPlatformManager>())); });
    space.define(oskel);
    auto analytics = std::make_shared<runtime::FnClassRef>(AnalyticsManager::CLASS_NAME);
    // The one holder, as the interface the game's facade speaks.
    analytics->factory([] {
        return std::static_pointer_cast<void>(
            std::static_pointer_cast<AnalyticsMangerShell::Holder>(AnalyticsManager::instance()));
    });
    analytics->getter("instance.inited", [] {
        return std::optional<std::string>(AnalyticsManager::instance()->inited() ? "true" : "false");
    });
    space.define(analytics);
    // The local-notification wrapper, as the game's facade calls it.
    auto notes = std::make_shared<runtime::FnClassRef>("com.kestova.ext.localnotification.LocalNotificationExt");
    notes->op("subscribe", [](const std::vector<std::string>& styles) {
        // The runtime's remote-notification service: this device has none to subscribe to.
        std::string all;
        for (auto& s : styles) all += " " + s;
        Utility::debug(kClass, "remote notifications:" + all);
        return std::optional<std::string>();
    });
    notes->op("instance.init", [](const std::vector<std::string>&) {
        LocalNotificationExt::instance().init();
        return std::optional<std::string>();
    });
    notes->op("instance.notifyMsg", [](const std::vector<std::string>& a) {
        if (a.size() < 4) return std::optional<std::string>();
        auto num = [](const std::string& t) { return static_cast<int32_t>(Utility::parseNumber(t).value_or(0)); };
        LocalNotificationExt::instance().notifyMsg(a[0], num(a[1]), a[2], num(a[3]));
        return std::optional<std::string>();
    });
    notes->op("instance.cancelAll", [](const std::vector<std::string>&) {
        LocalNotificationExt::instance().cancelAll();
        return std::optional<std::string>();
    });
    space.define(notes);
    auto rt = std::make_shared<runtime::FnClassRef>(ShellRuntime::CLASS_NAME);
    rt->op("tick", [](const std::vector<std::string>&) {
        ShellRuntime::tick();
        return std::optional<std::string>();
    });
    space.define(rt);
    // The stand-in SDKs' own views (the user centre), drawn by the game.
    ShellNativeViews::define(space);
}

}  // namespace vt
