#include "launcher/platform/DeviceUDIDManager.h"

#include <memory>

#include <pugixml.hpp>

#include "core/base/Utility.h"
#include "launcher/core/LogicAgentEntry.h"
#include "launcher/ext/DeviceExts.h"
#include "platform/runtime/Clock.h"

namespace vt {

namespace {
constexpr const char* kClass = "vt.updater.shell.device.DeviceUDIDManager";
std::unique_ptr<DeviceUDIDManager>& slot() {
    static std::unique_ptr<DeviceUDIDManager> s;
    return s;
}
std::string now() { return std::to_string(runtime::Clock::deviceMs()); }
}  // namespace

DeviceUDIDManager& DeviceUDIDManager::instance() {
    if (!slot()) slot() = std::make_unique<DeviceUDIDManager>();
    return *slot();
}

DeviceUDIDManager::~DeviceUDIDManager() {
    if (timeoutId_) ShellRuntime::clearTimeout(timeoutId_);
    ExtUDIDController::instance().setOpenUDIDCallback(nullptr);
}

void DeviceUDIDManager::resetForTests() { slot().reset(); }

bool DeviceUDIDManager::platformSupport() { return ExtUDIDController::instance().platformSupport(); }

std::optional<std::string> DeviceUDIDManager::readStored() const {
    auto props = LogicAgentEntry::Properties();
    if (!props) return std::nullopt;
    auto v = props->call("instance.getProperty", {PROPERTIES_KEY_DEVICEID});
    if (v && v->empty()) return std::nullopt;
    return v;
}

void DeviceUDIDManager::store(const std::string& id) const {
    if (auto props = LogicAgentEntry::Properties())
        props->call("instance.setProperty", {PROPERTIES_KEY_DEVICEID, id, "true"});
}

void DeviceUDIDManager::requestDeviceUDID(Callback udidCallbackFun) {
    requestCallbackFun_ = std::move(udidCallbackFun);
    deviceUDID_ = readStored();
    verifyCode_.reset();
    if (deviceUDID_ || !platformSupport()) return answerOwnId();
    ExtUDIDController::instance().setOpenUDIDCallback([this](const std::string& xml) { onIdentity(xml); });
    ExtUDIDController::instance().getDeviceUDID();
    if (timeoutId_) ShellRuntime::clearTimeout(timeoutId_);
    timeoutId_ = ShellRuntime::setTimeout(TIMEOUT_MS, [this] { onTimeout(); });
    Utility::debug(kClass, "requestDeviceUDID at " + now());
}

void DeviceUDIDManager::answerOwnId() {
    if (!deviceUDID_) deviceUDID_ = readStored();
    if (!deviceUDID_) {
        auto guid = LogicAgentEntry::GUID();
        auto made = guid ? guid->call("createGUID", {}) : std::nullopt;
        // Without the game's id maker (no module yet) an id of our own stands in.
        deviceUDID_ = made ? *made : "dev" + std::to_string(runtime::Clock::deviceMs());
        store(*deviceUDID_);
        Utility::debug(kClass, "no device id from the device: a created id is used and kept");
    }
    Utility::debug(kClass, "device id answered at " + now());
    if (requestCallbackFun_) requestCallbackFun_(*deviceUDID_, std::nullopt);
}

void DeviceUDIDManager::onTimeout() {
    timeoutId_ = 0;
    Utility::debug(kClass, "device identity timed out at " + now());
    if (!deviceUDID_) answerOwnId();
}

void DeviceUDIDManager::onIdentity(const std::string& xml) {
    Utility::debug(kClass, "device identity arrived at " + now());
    if (timeoutId_) ShellRuntime::clearTimeout(timeoutId_);
    timeoutId_ = 0;
    if (deviceUDID_) return;  // the timer decided already
    pugi::xml_document doc;
    std::optional<std::string> udid, code;
    if (doc.load_string(xml.c_str())) {
        auto root = doc.document_element();
        if (auto n = root.child("udid")) udid = n.text().as_string();
        if (auto n = root.child("verifycode")) code = n.text().as_string();
    }
    if (!udid || udid->empty()) {
        // An answer without an id is no answer: the stored or created id serves.
        Utility::debug(kClass, "device identity without udid: a stored or created id is used");
        return answerOwnId();
    }
    deviceUDID_ = udid;
    store(*udid);
    verifyCode_ = code == NO_VERIFY_CODE ? std::nullopt : code;
    if (requestCallbackFun_) requestCallbackFun_(*deviceUDID_, verifyCode_);
}

void DeviceUDIDManager::saveNewDeviceUDID(const std::string& udid, const std::string& verifyCode) {
    if (platformSupport()) ExtUDIDController::instance().setDeviceUDID(udid, verifyCode);
}

}  // namespace vt
