/*
 * Pairs each request with the reply numbered one above it. Requests derive from NetServiceMessage
 * and set their serviceId on construction, while replies derive from Msg alone and report their
 * outcome in state. A caller fills in the ids and then uses one of the digest helpers, which
 * overwrite password. The digest functions are only declared here and are defined with the account
 * module.
 */
#pragma once
// The account service's messages 1001001 to 1001006: login, registration and binding, each a request (routed to
// the service "account", the password only as the salted digest) and its reply. The text forms for log lines
// leave out passwords and tokens.
#include <cstdint>
#include <optional>
#include <string>

#include "core/base/OptionalField.h"
#include "core/net/Msg.h"
#include "core/net/NetServiceMessage.h"

namespace vt {

namespace AccountDigest {
// The digest the account service expects: MD5 of the text followed by the salt, in UTF-8, as 32 lowercase hex
// digits.
std::string of(const std::string& text, const std::string& salt);
// The same with the deployment's salt (Constant::ACCOUNT_MD5_SALT).
std::string of(const std::string& text);
}  // namespace AccountDigest

// Login takes its password from typed text or from the device id, depending on which helper the
// caller uses.
class CAccountLoginRequest : public Msg<1001001, NetServiceMessage> {
public:
    CAccountLoginRequest() { serviceId = "account"; }
    std::string loginId;
    // Meant to be filled by the helpers below, since assigning it directly skips the digest.
    std::string password;
    std::optional<std::string> deviceId;
    int32_t loginType = 0;
    void setEncryptPassword(const std::string& plain) { password = AccountDigest::of(plain); }
    // Reads deviceId at the moment of the call, so set that first; changing it afterwards leaves
    // password as it was.
    void encryptDevicePassword() { password = AccountDigest::of(deviceId.value_or("")); }
    VT_FIELDS(loginId, password, deviceId, loginType)
    std::string toString() const { return "CAccountLoginRequest[loginId:" + loginId + "]"; }
};

// On success the reply names the account and carries its token; toString leaves the token out, and
// any new secret field should be left out too.
class SAccountLoginResponse : public Msg<1001002> {
public:
    // Result codes belong to their own message: -6 means ACCOUNT_NOT_EXIST here but ACCOUNT_EXIST
    // in the registration reply. Compare state only with the constants of the same class.
    static constexpr int32_t SUCCESS = 1, WRONG_PASSWD = -1, WRONG_ACCOUNT = -2, REFUSED_BY_SERVER = -3,
                             SERVER_OVERLOAD = -4, VERIFY_FAIL = -5, ACCOUNT_NOT_EXIST = -6, OTHER_ERROR = -99;
    // Starts at 0, which matches none of the constants, so a reply that was never filled in does
    // not pass for SUCCESS.
    int32_t state = 0;
    std::string accountId;
    std::string accountName;
    std::string token;
    int32_t loginType = 0;
    VT_FIELDS(state, accountId, accountName, token, loginType)
    std::string toString() const {
        return "[" + std::to_string(msgNum) + "] SAccountLoginResponse[state:" + std::to_string(state) +
               ",accountId:" + accountId + ",accountName:" + accountName + "]";
    }
};

// Has the same two password helpers as the login request but no loginType.
class CAccountRegistRequest : public Msg<1001003, NetServiceMessage> {
public:
    CAccountRegistRequest() { serviceId = "account"; }
    std::string loginId;
    std::string password;
    std::optional<std::string> deviceId;
    void setEncryptPassword(const std::string& plain) { password = AccountDigest::of(plain); }
    // As with login, deviceId must already hold its final value.
    void encryptDevicePassword() { password = AccountDigest::of(deviceId.value_or("")); }
    VT_FIELDS(loginId, password, deviceId)
    std::string toString() const { return "CAccountRegistRequest[loginId:" + loginId + "]"; }
};

class SAccountRegistResponse : public Msg<1001004> {
public:
    // Matches the login codes except for -6, which here reports that the account is already there.
    static constexpr int32_t SUCCESS = 1, WRONG_PASSWD = -1, WRONG_ACCOUNT = -2, REFUSED_BY_SERVER = -3,
                             SERVER_OVERLOAD = -4, VERIFY_FAIL = -5, ACCOUNT_EXIST = -6, OTHER_ERROR = -99;
    int32_t state = 0;
    std::string accountId;
    std::string accountName;
    std::string token;
    VT_FIELDS(state, accountId, accountName, token)
    std::string toString() const {
        return "[" + std::to_string(msgNum) + "] SAccountRegistResponse[state:" + std::to_string(state) +
               ",accountId:" + accountId + ",accountName:" + accountName + "]";
    }
};

// Binding has no device id, so the password can only come from given text.
class CAccountBindingRequest : public Msg<1001005, NetServiceMessage> {
public:
    CAccountBindingRequest() { serviceId = "account"; }
    std::string loginId;
    std::string password;
    void setEncryptPassword(const std::string& plain) { password = AccountDigest::of(plain); }
    VT_FIELDS(loginId, password)
    std::string toString() const { return "CAccountBindingRequest[loginId:" + loginId + "]"; }
};

class SAccountBindingResponse : public Msg<1001006> {
public:
    // The numbering departs from the other two replies after -2: VERIFY_FAIL is -3 here and -5
    // there, so a shared handler for all three would misread failures.
    static constexpr int32_t SUCCESS = 1, WRONG_PASSWD = -1, WRONG_ACCOUNT = -2, VERIFY_FAIL = -3, ACCOUNT_EXIST = -4,
                             ACCOUNT_ALREADY_BINDING = -5, OTHER_ERROR = -99;
    int32_t state = 0;
    std::string loginId;
    std::string accountId;
    std::string accountName;
    // Listed among the fields but kept out of toString, so it stays out of the log text.
    std::string password;
    VT_FIELDS(state, loginId, accountId, accountName, password)
    std::string toString() const {
        return "[" + std::to_string(msgNum) + "] SAccountBindingResponse[state:" + std::to_string(state) +
               ",loginId:" + loginId + ",accountId:" + accountId + "]";
    }
};

}  // namespace vt
