#include "launcher/ext/DeviceExts.h"

#include <stdexcept>

#include "platform/runtime/Console.h"

namespace vt {

namespace {
void trace(const std::string& line) { runtime::Console::write(line); }
}  // namespace

// --- AnalyticsExt

const natives::ContextPtr& AnalyticsExt::context() {
    if (!context_) {
        context_ = openExtension(EXTENSION_ID);
        context_->onStatus([](const natives::StatusEvent& e) { trace("AnalyticsExt status: " + e.code + " " + e.level); });
    }
    return context_;
}

amf::Value AnalyticsExt::call(const char* name, const std::string& fn, std::vector<amf::Value> args) {
    if (debug) trace(std::string("AnalyticsExt.") + name);
    return context()->call(fn, args);
}

void AnalyticsExt::initSDK(bool debugOn, const std::optional<std::string>& appKey,
                           const std::optional<std::string>& channelId) {
    debug = debugOn;
    if (inited_) {
        if (debug) trace("AnalyticsExt.initSDK: started already");
        return;
    }
    auto opt = [](const std::optional<std::string>& s) { return s ? amf::Value(*s) : amf::Value(amf::Null{}); };
    call("initSDK", "analytics_function_init", {amf::Value(debugOn), opt(appKey), opt(channelId)});
    inited_ = true;
}
void AnalyticsExt::onResume() { call("onResume", "analytics_function_onResume"); }
void AnalyticsExt::onPause() { call("onPause", "analytics_function_onPause"); }
void AnalyticsExt::startLevel(const std::string& l) { call("startLevel", "analytics_function_startLevel", {amf::Value(l)}); }
void AnalyticsExt::failLevel(const std::string& l) { call("failLevel", "analytics_function_failLevel", {amf::Value(l)}); }
void AnalyticsExt::finishLevel(const std::string& l) { call("finishLevel", "analytics_function_finishLevel", {amf::Value(l)}); }
void AnalyticsExt::payForCoin(double money, double coin, int32_t source) {
    call("payForCoin", "analytics_function_pay", {amf::Value(money), amf::Value(coin), amf::Value(source)});
}
void AnalyticsExt::payForItem(double money, const std::string& item, int32_t num, double price, int32_t source) {
    call("payForItem", "analytics_function_pay",
         {amf::Value(money), amf::Value(item), amf::Value(num), amf::Value(price), amf::Value(source)});
}
void AnalyticsExt::useCoin(const std::string& item, int32_t num, double price) {
    call("useCoin", "analytics_function_use", {amf::Value(item), amf::Value(num), amf::Value(price)});
}
void AnalyticsExt::setPlayerLevel(int32_t level) { call("setPlayerLevel", "analytics_function_setPlayerLevel", {amf::Value(level)}); }
void AnalyticsExt::bonus(int32_t coin, int32_t trigger) {
    call("bonus", "analytics_function_bonus", {amf::Value(coin), amf::Value(trigger)});
}
void AnalyticsExt::onKillProcess() { call("onKillProcess", "analytics_function_onKillProcess"); }
std::string AnalyticsExt::getDeviceInfo() { return answerText(call("getDeviceInfo", "analytics_function_getDeviceInfo")); }
void AnalyticsExt::updateOnlineConfig() { call("updateOnlineConfig", "analytics_function_updateOnlineConfig"); }
void AnalyticsExt::onEvent(const std::string& id) { call("onEvent", "analytics_function_onevent", {amf::Value(id)}); }
void AnalyticsExt::onProfileSignIn(const std::string& id, const std::optional<std::string>& provider) {
    call("onProfileSignIn", "analytics_function_profileSignIn",
         {amf::Value(id), provider ? amf::Value(*provider) : amf::Value(amf::Null{})});
}
void AnalyticsExt::onProfileSignOff() { call("onProfileSignOff", "analytics_function_profileSignOff"); }

// --- ExtUDIDController

namespace {
std::unique_ptr<ExtUDIDController>& udid() {
    static std::unique_ptr<ExtUDIDController> u;
    return u;
}
}  // namespace

ExtUDIDController& ExtUDIDController::instance() {
    if (!udid()) udid() = std::make_unique<ExtUDIDController>();
    return *udid();
}

void ExtUDIDController::resetForTests() { udid().reset(); }

bool ExtUDIDController::ensureContext() {
    if (context_) return true;
    context_ = natives::Extensions::createContext(EXTENSION_ID, "");
    if (!context_) {
        trace("Device UDID native extension is not supported on this platform.");
        return false;
    }
    context_->onStatus([this](const natives::StatusEvent& e) {
        if (e.code == "getOpenUDID") {
            if (openUDIDCallback_) openUDIDCallback_(e.level);
        } else {
            trace("ExtUDIDController status: " + e.code);
        }
    });
    return true;
}

bool ExtUDIDController::platformSupport() { return ensureContext(); }

void ExtUDIDController::getDeviceUDID() {
    if (ensureContext()) context_->call("getOpenUDID", {});
}

void ExtUDIDController::setDeviceUDID(const std::string& id, const std::string& verifyCode) {
    if (ensureContext()) context_->call("setOpenUDID", {amf::Value(id), amf::Value(verifyCode)});
}

// --- TalvToolkitController

TalvToolkitController& TalvToolkitController::instance() {
    static TalvToolkitController t;
    return t;
}

bool TalvToolkitController::platformSupport() {
    if (!context_) {
        context_ = natives::Extensions::createContext(EXTENSION_ID, "");
        if (!context_) {
            trace("Talv toolkit native extension is not supported on this platform.");
            return false;
        }
        context_->onStatus([this](const natives::StatusEvent& e) { onStatus(e); });
    }
    return true;
}

TalvToolkitController::~TalvToolkitController() {
    // The extension may outlive the wrapper: its later status events must not reach a gone one.
    if (context_) context_->onStatus(nullptr);
}

void TalvToolkitController::onStatus(const natives::StatusEvent& e) {
    trace("TalvToolkitController status: " + e.code);
    if (build_ == ExtBuild::First) return;
    const auto listeners = listeners_;  // a listener may add another
    for (const auto& l : listeners)
        if (l) l(e);
}

void TalvToolkitController::addStatusListener(StatusListener fn) {
    if (build_ == ExtBuild::Second) listeners_.push_back(std::move(fn));
}

void TalvToolkitController::gameReboot(int32_t delayTime) {
    if (build_ == ExtBuild::First) return;
    if (!platformSupport()) throw NativeExtensionMissing(EXTENSION_ID);
    context_->call("gameReboot", {amf::Value(delayTime)});
}

void TalvToolkitController::dispose() {
    if (build_ == ExtBuild::First) return;  // the first build keeps its context to itself
    if (context_) context_->dispose();
    context_.reset();
}

// --- LocalNotificationExt

LocalNotificationExt& LocalNotificationExt::instance() {
    static LocalNotificationExt l;
    return l;
}

void LocalNotificationExt::init() {
    if (context_) return;
    context_ = openExtension(EXTENSION_ID);
    context_->onStatus([](const natives::StatusEvent& e) { trace("LocalNotificationExt status: " + e.code); });
}

const natives::ContextPtr& LocalNotificationExt::ready() {
    if (!context_) throw std::runtime_error("LocalNotificationExt: init() first");
    return context_;
}

void LocalNotificationExt::notifyMsg(const std::string& time, int32_t interval, const std::string& body,
                                     int32_t number) {
    if (build_ == ExtBuild::First) {
        ready()->call("notifyMsg", {amf::Value(time), amf::Value(interval), amf::Value(body)});
        return;
    }
    ready()->call("notifyMsg", {amf::Value(time), amf::Value(interval), amf::Value(body), amf::Value(number)});
}

void LocalNotificationExt::cancelAll() { ready()->call("cancelAll", {}); }

}  // namespace vt
