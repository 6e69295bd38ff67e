#pragma once
// One stable id of the device for the platform manager, in this order of preference: the id kept in the game's
// settings store ("DeviceId"), the device-identity extension's open id (with its verification code), or a new
// compact id that is then kept. The extension gets 15,000 ms (a runtime timer); whichever of its answer and the
// timer comes first decides, and the other does nothing more. The answer reaches the callback once.
// The id reaches the zone server in the login; it is stored, never logged, and the verification code neither.
#include <functional>
#include <optional>
#include <string>

#include "launcher/platform/ShellRuntime.h"

namespace vt {

class DeviceUDIDManager {
public:
    static constexpr const char* PROPERTIES_KEY_DEVICEID = "DeviceId";
    static constexpr int64_t TIMEOUT_MS = 15000;
    static constexpr const char* NO_VERIFY_CODE = "0000000000000000";
    using Callback = std::function<void(const std::string& udid, const std::optional<std::string>& verifyCode)>;

    static DeviceUDIDManager& instance();
    ~DeviceUDIDManager();

    bool platformSupport();
    void requestDeviceUDID(Callback udidCallbackFun);
    void saveNewDeviceUDID(const std::string& udid, const std::string& verifyCode);

    const std::optional<std::string>& deviceUDID() const { return deviceUDID_; }
    static void resetForTests();

private:
    void answerOwnId();
    void onTimeout();
    void onIdentity(const std::string& xml);
    std::optional<std::string> readStored() const;
    void store(const std::string& id) const;

    Callback requestCallbackFun_;
    ShellRuntime::TimerId timeoutId_ = 0;
    std::optional<std::string> deviceUDID_, verifyCode_;
};

}  // namespace vt
