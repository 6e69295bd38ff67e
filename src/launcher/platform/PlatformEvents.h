#pragma once
// The platform's answers to the game: five event kinds, each a type text and fields. A manager raises one as
// an object of its fields (params()), which the game's listeners read by name. The type texts and reason codes
// are also readable by class name (definePlatformEventClasses), which is how the game finds them.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/amf/Value.h"

namespace vt::runtime {
class ClassSpace;
}

namespace vt {

struct PlatformInitEvent {
    static constexpr const char* EVENT_TYPE_INIT_FINISHED = "Platform_Init_Event_Finished";
    static constexpr int32_t CODE_TYPE_NO_LOGIN = 0;
    static constexpr int32_t CODE_TYPE_AUTO_LOGIN = 1;
    std::string type = EVENT_TYPE_INIT_FINISHED;
    int32_t code = 0;
    amf::Value params() const;
};

// Reason codes of login and registration failures.
struct PlatformReasons {
    static constexpr int32_t REASON_TYPE_SUCCESS = 1;
    static constexpr int32_t REASON_TYPE_WRONG_PASSWD = -1;
    static constexpr int32_t REASON_TYPE_WRONG_ACCOUNT = -2;
    static constexpr int32_t REASON_TYPE_REFUSED_BY_SERVER = -3;
    static constexpr int32_t REASON_TYPE_SERVER_OVERLOAD = -4;
    static constexpr int32_t REASON_TYPE_VERIFY_FAIL = -5;
    static constexpr int32_t REASON_TYPE_ACCOUNT_NOT_EXIST = -6;  // login: the account does not exist
    static constexpr int32_t REASON_TYPE_ACCOUNT_EXIST = -6;      // registration: it exists already
    static constexpr int32_t REASON_TYPE_CANNOT_CONNECT = -7;
    static constexpr int32_t REASON_TYPE_ACCOUNT_BIND_ALREADY = -8;
    static constexpr int32_t REASON_TYPE_ACCOUNT_BIND_ALREADY_FACEBOOK = -9;
    static constexpr int32_t REASON_TYPE_OTHER_ERROR = -99;
};

struct PlatformLoginEvent : PlatformReasons {
    static constexpr const char* EVENT_TYPE_SUCCESS = "Platform_Login_Event_Success";
    static constexpr const char* EVENT_TYPE_FAIL = "Platform_Login_Event_Fail";
    std::string type = EVENT_TYPE_SUCCESS;
    std::optional<std::string> loginId, accountName, accountId, token, deviceId;
    int32_t reason = 0;
    int32_t loginType = 0;
    // Texts, or none (a null member).
    std::map<std::string, std::optional<std::string>> platformParams;
    amf::Value params() const;
};

struct PlatformLogoutEvent {
    static constexpr const char* EVENT_TYPE_SUCCESS = "Platform_Logout_Event_Success";
};

struct PlatformRegistEvent : PlatformReasons {
    static constexpr const char* EVENT_TYPE_SUCCESS = "Platform_Regist_Event_Success";
    static constexpr const char* EVENT_TYPE_FAIL = "Platform_Regist_Event_Fail";
    std::string type = EVENT_TYPE_SUCCESS;
    std::string accountName, accountId;
    std::optional<std::string> deviceId;
    int32_t reason = 0;
    std::map<std::string, std::optional<std::string>> platformParams;
    // The platform token under the token key of the parameters.
    void setPlatformToken(const std::string& token);
    amf::Value params() const;
};

struct PlatformPaymentEvent {
    static constexpr const char* EVENT_TYPE_SUCCESS = "Platform_Payment_Event_Success";
    static constexpr const char* EVENT_TYPE_FAIL = "Platform_Payment_Event_Fail";
    std::string type = EVENT_TYPE_SUCCESS;
    int32_t code = 0;
    std::optional<std::string> msg;
    amf::Value params() const;
};

// The key of the platform token in a login event's parameters (the game's Constant.PLATFORM_PARAM_KEY_TOKEN).
inline constexpr const char* PLATFORM_PARAM_KEY_TOKEN = "PlatformKey_token";

// Registers the five event classes (their type texts and reason codes as members) and the payment bill.
void definePlatformEventClasses(runtime::ClassSpace& space);

}  // namespace vt
