#include "app/main/AnalyticsMangerShell.h"

#include <map>

#include "core/base/Utility.h"

namespace vt {

namespace {
std::map<std::string, std::function<std::shared_ptr<AnalyticsMangerShell::Holder>()>>& classes() {
    static std::map<std::string, std::function<std::shared_ptr<AnalyticsMangerShell::Holder>()>> m;
    return m;
}
std::shared_ptr<AnalyticsMangerShell::Holder>& holder() {
    static std::shared_ptr<AnalyticsMangerShell::Holder> h;
    return h;
}
}  // namespace

void AnalyticsMangerShell::registerHolderClass(const std::string& name,
                                                std::function<std::shared_ptr<Holder>()> find) {
    classes()[name] = std::move(find);
}

void AnalyticsMangerShell::init() {
    auto it = classes().find(HOLDER_CLASS);
    holder() = it != classes().end() && it->second ? it->second() : nullptr;
    if (!holder()) {
        Utility::debug(std::string("vt::AnalyticsMangerShell"), "没有统计模块，统计不上报");
        return;
    }
    if (auto* h = active()) {
        h->updateOnlineConfig();
        h->onResume();
    }
}

AnalyticsMangerShell::Holder* AnalyticsMangerShell::active() {
    auto& h = holder();
    return h && h->initialized() ? h.get() : nullptr;
}

void AnalyticsMangerShell::startLevel(const std::string& level) {
    if (auto* h = active()) h->startLevel(level);
}
void AnalyticsMangerShell::finishLevel(const std::string& level) {
    if (auto* h = active()) h->finishLevel(level);
}
void AnalyticsMangerShell::failLevel(const std::string& level) {
    if (auto* h = active()) h->failLevel(level);
}
void AnalyticsMangerShell::onEvent(const std::string& eventId) {
    if (auto* h = active()) h->onEvent(eventId);
}
void AnalyticsMangerShell::onProfileSignIn(const std::string& accountId) {
    if (auto* h = active()) h->onProfileSignIn(accountId);
}
void AnalyticsMangerShell::onProfileSignOff() {
    if (auto* h = active()) h->onProfileSignOff();
}
void AnalyticsMangerShell::onKillProcess() {
    if (auto* h = active()) h->onKillProcess();
}

void AnalyticsMangerShell::resetForTests() {
    classes().clear();
    holder().reset();
}

}  // namespace vt
