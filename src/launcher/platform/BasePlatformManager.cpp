#include "launcher/platform/BasePlatformManager.h"

#include "core/base/Utility.h"
#include "launcher/core/LogicAgentEntry.h"
#include "launcher/platform/DeviceUDIDManager.h"

namespace vt {

namespace {
constexpr const char* kClass = "vt.updater.shell.platform.BasePlatformManager";
void notImplemented(const char* op) { Utility::debug(kClass, std::string(op) + ": the platform manager does not implement it"); }
}  // namespace

void BasePlatformManager::init() {
    if (!LogicAgentEntry::getClazz("vt.updater.shell.platform.PlatformInitEvent"))
        definePlatformEventClasses(LogicAgentEntry::space());
    DeviceUDIDManager::instance().requestDeviceUDID(
        [this](const std::string& id, const std::optional<std::string>& code) { onDeviceIDRead(id, code); });
}

void BasePlatformManager::onDeviceIDRead(const std::string& uuid, const std::optional<std::string>& verifyCode) {
    deviceId_ = uuid;
    verifyCode_ = verifyCode;
}

void BasePlatformManager::onInitFinish() {
    PlatformInitEvent e;
    e.code = PlatformInitEvent::CODE_TYPE_NO_LOGIN;
    raise(PlatformInitEvent::EVENT_TYPE_INIT_FINISHED, e.params());
}

void BasePlatformManager::showGameBar() { notImplemented("showGameBar"); }
void BasePlatformManager::hideGameBar() { notImplemented("hideGameBar"); }
void BasePlatformManager::pay(const std::shared_ptr<PlatformTopUpBillInfo>&) { notImplemented("pay"); }
void BasePlatformManager::showPlatformCenterView() { notImplemented("showPlatformCenterView"); }
void BasePlatformManager::showPlatformLoginView() { notImplemented("showPlatformLoginView"); }

bool BasePlatformManager::exit() {
    _isLogined = false;
    return false;
}

void BasePlatformManager::platformLoginSuccess(const std::string& accountId, const std::string& accountName,
                                               const std::string& tokenId) {
    PlatformLoginEvent e;
    e.type = PlatformLoginEvent::EVENT_TYPE_SUCCESS;
    e.accountId = accountId;
    e.accountName = accountName;
    e.platformParams[PLATFORM_PARAM_KEY_TOKEN] = tokenId;
    e.deviceId = deviceId_;
    // Logged in first: the game's listener sends the zone login only while the manager says so.
    _isLogined = true;
    raise(e.type, e.params());
}

void BasePlatformManager::platformLoginFail(const std::string& accountId, int32_t reason) {
    PlatformLoginEvent e;
    e.type = PlatformLoginEvent::EVENT_TYPE_FAIL;
    e.accountId = accountId;
    e.reason = reason;
    _isLogined = false;
    raise(e.type, e.params());
}

void BasePlatformManager::platformLogoutSuccess() {
    _isLogined = false;
    raise(PlatformLogoutEvent::EVENT_TYPE_SUCCESS, amf::Value(amf::makeObject()));
}

void BasePlatformManager::platformPaymentSuccess(int32_t code, const std::string& msg) {
    PlatformPaymentEvent e{PlatformPaymentEvent::EVENT_TYPE_SUCCESS, code, msg};
    raise(e.type, e.params());
}

void BasePlatformManager::platformPaymentFail(int32_t code, const std::string& msg) {
    PlatformPaymentEvent e{PlatformPaymentEvent::EVENT_TYPE_FAIL, code, msg};
    raise(e.type, e.params());
}

void BasePlatformManager::loginThridPlatform(int32_t platformId) {
    Utility::debug(kClass, "login through platform " + std::to_string(platformId) + " is not supported");
}
void BasePlatformManager::bindThridPlatform(int32_t platformId) {
    Utility::debug(kClass, "binding through platform " + std::to_string(platformId) + " is not supported");
}
void BasePlatformManager::share(int32_t platformId, const std::string&, const std::string&, const std::string&,
                                const std::string&, const std::string&) {
    Utility::debug(kClass, "sharing to platform " + std::to_string(platformId) + " is not supported");
}
void BasePlatformManager::openBrowser(const std::string& url) { Utility::debug(kClass, "openBrowser " + url); }

}  // namespace vt
