/*
 * Passes usage reports to a holder object that init looks up by class name. The holder, the last
 * resume or pause state and the followed dispatcher live in function-local statics, so the whole
 * program shares one set. Reports run through one template that asks active() for an initialized
 * holder and stops exceptions there. A holder class has to be registered before init, because the
 * lookup happens only in init.
 */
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
// Stays 0 until the first resume or pause. As 0 equals neither state constant, the first report of
// either kind passes the repeat check.
int32_t& stateSlot() {
    static int32_t s = 0;
    return s;
}
// The application whose throttle events the facade follows; the stage outlives every report.
std::weak_ptr<gpu::EventDispatcher>& throttleSlot() {
    // A weak reference, so following the dispatcher does not keep it alive; lock() gives null once
    // it is gone.
    static std::weak_ptr<gpu::EventDispatcher> s;
    return s;
}
const gpu::Listener& throttleListener() {
    // The anchor's address and the 1 make up the listener's key, so the add in init and the remove
    // in resetForTests name the same listener.
    static const char anchor = 0;
    static const gpu::Listener l =
        gpu::Listener::keyed(&anchor, 1, [](gpu::Event& e) { AnalyticsMangerShell::onThrottleEvent(e); });
    return l;
}
// Forwards one report to the started SDK; an error it raises is only written to the debug log.
template <class F>
void report(const char* name, F&& f) {
    // Asked anew for each report, so a holder that becomes initialized after init receives reports
    // from then on.
    auto* h = AnalyticsMangerShell::active();
    if (!h) return;
    try {
        f(*h);
    } catch (const std::exception& e) {
        Utility::debug(std::string("vt::AnalyticsMangerShell"), std::string(name) + " failed: " + e.what());
    } catch (...) {
        Utility::debug(std::string("vt::AnalyticsMangerShell"), std::string(name) + " failed");
    }
}
}  // namespace

void AnalyticsMangerShell::registerHolderClass(const std::string& name,
                                                std::function<std::shared_ptr<Holder>()> find) {
    classes()[name] = std::move(find);
}

void AnalyticsMangerShell::init(gpu::EventDispatcher* app) {
    auto it = classes().find(HOLDER_CLASS);
    // An unregistered class, an empty function and a null result all end as no holder. The test of
    // it->second matters because calling an empty std::function throws. A second init replaces the
    // earlier holder.
    holder() = it != classes().end() && it->second ? it->second() : nullptr;
    if (!holder()) {
        Utility::debug(std::string("vt::AnalyticsMangerShell"), "没有统计模块，统计不上报");
        return;
    }
    try {
        // Asked of the holder directly, before the active() check, so the device line is logged
        // even when the SDK was not started.
        Utility::debug(std::string("vt::AnalyticsMangerShell"), "device info: " + holder()->deviceInfo());
    } catch (const std::exception& e) {
        Utility::debug(std::string("vt::AnalyticsMangerShell"), std::string("device info failed: ") + e.what());
    } catch (...) {
        Utility::debug(std::string("vt::AnalyticsMangerShell"), "device info failed");
    }
    // An uninitialized holder stays in the slot; only the steps below are skipped, the throttle
    // listener among them.
    if (!active()) return;
    report("updateOnlineConfig", [](Holder& h) { h.updateOnlineConfig(); });
    // Goes through onResume so that the state is recorded. A second init while the state is
    // already resume reports nothing here.
    onResume();
    if (app) {
        // The same listener again is one listener: a second init adds none.
        app->addEventListener(gpu::Event::THROTTLE, throttleListener());
        throttleSlot() = app->weak_from_this();
    }
}

gpu::EventDispatcher* AnalyticsMangerShell::throttleSource() { return throttleSlot().lock().get(); }

void AnalyticsMangerShell::onThrottleEvent(gpu::Event& e) {
    if (auto* t = e.as<gpu::ThrottleEvent>()) onThrottle(t->state());
}

int32_t AnalyticsMangerShell::state() { return stateSlot(); }

void AnalyticsMangerShell::onResume() {
    // The state changes only past this check: a resume without a started SDK leaves it alone, so a
    // later one is still reported.
    if (!active() || stateSlot() == STATE_TYPE_RESUME) return;
    stateSlot() = STATE_TYPE_RESUME;
    report("onResume", [](Holder& h) { h.onResume(); });
}

void AnalyticsMangerShell::onPause() {
    if (!active() || stateSlot() == STATE_TYPE_PAUSE) return;
    // Set before the report, so a pause whose report throws still counts as made and is not sent
    // again until a resume comes between.
    stateSlot() = STATE_TYPE_PAUSE;
    report("onPause", [](Holder& h) { h.onPause(); });
    flush();
}

void AnalyticsMangerShell::onThrottle(const std::string& s) {
    Utility::debug(std::string("vt::AnalyticsMangerShell"), "throttle: " + s);
    // Both words lead to the same state: "throttle", "pause", "resume" gives one pause and one
    // resume report. Other words are only logged.
    if (s == "pause" || s == "throttle") onPause();
    else if (s == "resume") onResume();
}

void AnalyticsMangerShell::payForCoin(double money, double coin, int32_t source) {
    // Capturing by reference is enough, as report runs the lambda before it returns.
    report("payForCoin", [&](Holder& h) { h.payForCoin(money, coin, source); });
    flush();
}
void AnalyticsMangerShell::payForItem(double money, const std::string& item, int32_t num, double price, int32_t source) {
    report("payForItem", [&](Holder& h) { h.payForItem(money, item, num, price, source); });
    flush();
}
void AnalyticsMangerShell::useCoin(const std::string& item, int32_t num, double price) {
    report("useCoin", [&](Holder& h) { h.useCoin(item, num, price); });
}
void AnalyticsMangerShell::setPlayerLevel(int32_t level) {
    report("setPlayerLevel", [&](Holder& h) { h.setPlayerLevel(level); });
}
void AnalyticsMangerShell::bonus(int32_t coin, int32_t trigger) {
    report("bonus", [&](Holder& h) { h.bonus(coin, trigger); });
}

AnalyticsMangerShell::Holder* AnalyticsMangerShell::active() {
    auto& h = holder();
    // The pointer is borrowed from the holder slot and is good only until init or resetForTests
    // changes that slot.
    return h && h->initialized() ? h.get() : nullptr;
}

void AnalyticsMangerShell::startLevel(const std::string& level) {
    report("startLevel", [&](Holder& hd) { hd.startLevel(level); });
}
void AnalyticsMangerShell::finishLevel(const std::string& level) {
    report("finishLevel", [&](Holder& hd) { hd.finishLevel(level); });
}
void AnalyticsMangerShell::failLevel(const std::string& level) {
    report("failLevel", [&](Holder& hd) { hd.failLevel(level); });
}
void AnalyticsMangerShell::onEvent(const std::string& eventId) {
    report("onEvent", [&](Holder& hd) { hd.onEvent(eventId); });
}
void AnalyticsMangerShell::onProfileSignIn(const std::string& accountId) {
    report("onProfileSignIn", [&](Holder& hd) { hd.onProfileSignIn(accountId); });
}
void AnalyticsMangerShell::onProfileSignOff() {
    report("onProfileSignOff", [](Holder& h) { h.onProfileSignOff(); });
}
void AnalyticsMangerShell::onKillProcess() {
    report("onKillProcess", [](Holder& h) { h.onKillProcess(); });
}

void AnalyticsMangerShell::resetForTests() {
    // The listener has to go first: once the slot is reset, the dispatcher can no longer be
    // reached from here.
    if (auto app = throttleSlot().lock()) app->removeEventListener(gpu::Event::THROTTLE, throttleListener());
    throttleSlot().reset();
    classes().clear();
    holder().reset();
    stateSlot() = 0;
}

}  // namespace vt
