#pragma once
// The publisher platform layer as the game logic uses it: preparation, start, the exit question and the
// platform's own user services. The manager reports to the login module through its events (one listener per
// event type may be added; each is called with the event's parameters).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/amf/Value.h"

namespace vt {

class NetMessage;
struct PlatformTopUpBillInfo;

class IPlatformManager {
public:
    // The end of the platform's initialisation (parameters: `code`, 0 no automatic login, 1 automatic login).
    static constexpr const char* EVENT_INIT_FINISHED = "Platform_Init_Event_Finished";
    // Login, registration and logout results. Login and registration carry `accountName`, `accountId`,
    // `deviceId`, `platformParams`, `reason`; login also `loginType` (0 guest, 1 account, 2 Facebook), `loginId`
    // and `token`.
    static constexpr const char* EVENT_LOGIN_SUCCESS = "Platform_Login_Event_Success";
    static constexpr const char* EVENT_LOGIN_FAIL = "Platform_Login_Event_Fail";
    static constexpr const char* EVENT_REGIST_SUCCESS = "Platform_Regist_Event_Success";
    static constexpr const char* EVENT_REGIST_FAIL = "Platform_Regist_Event_Fail";
    static constexpr const char* EVENT_LOGOUT_SUCCESS = "Platform_Logout_Event_Success";
    // The result of bindAccount or bindThridPlatform; a failure carries `reason` (BIND_REASON_*).
    static constexpr const char* EVENT_BIND_ACCOUNT_SUCCESS = "Platform_BindAccount_Event_Success";
    static constexpr const char* EVENT_BIND_ACCOUNT_FAIL = "Platform_BindAccount_Event_Fail";
    static constexpr int32_t BIND_REASON_WRONG_PASSWD = -1;
    static constexpr int32_t BIND_REASON_WRONG_ACCOUNT = -2;
    static constexpr int32_t BIND_REASON_VERIFY_FAIL = -5;
    static constexpr int32_t BIND_REASON_ACCOUNT_EXIST = -6;
    static constexpr int32_t BIND_REASON_ACCOUNT_BIND_ALREADY = -8;
    static constexpr int32_t BIND_REASON_OTHER_ERROR = -99;

    using Listener = std::function<void(const amf::Value& params)>;

    virtual ~IPlatformManager() = default;

    // Before the update check.
    virtual void preInit() = 0;
    // Starts the platform layer; its end raises EVENT_INIT_FINISHED.
    virtual void init() = 0;
    // True when the platform runs its own exit flow; false when the game is to ask itself.
    virtual bool exit() = 0;
    // The platform's floating game bar, hidden while a battle runs.
    virtual void hideGameBar() {}
    virtual void showGameBar() {}
    // Whether a login through the platform has succeeded and not been forgotten.
    virtual bool isLogined() const = 0;
    // The share targets the platform supports (2 is the one the game knows; none for a manager without a share
    // service).
    virtual std::vector<int32_t> supportSharePlatform() const = 0;
    // Posts to a target; nothing comes back.
    virtual void share(int32_t target, const std::string& name, const std::string& caption,
                       const std::string& description, const std::string& pictureUrl, const std::string& link) = 0;
    virtual void openBrowser(const std::string& url) = 0;
    // After a create-player reply; a manager without a publisher does nothing.
    virtual void userCreateResponse(bool success, const std::shared_ptr<NetMessage>& reply) { (void)success, (void)reply; }

    // The login road. The defaults are those of a layer without logins of its own: the account login and the
    // registration do nothing, a third-platform login is only logged, zone changes are not taken over.
    virtual void showPlatformLoginView() {}
    virtual bool changeZone(const std::string& zoneId) { (void)zoneId; return false; }
    virtual void zoneLoginResponse(bool success, const std::shared_ptr<NetMessage>& answer) { (void)success, (void)answer; }
    virtual void userLevelChangeResponse(int32_t oldLevel, int32_t newLevel) { (void)oldLevel, (void)newLevel; }
    virtual void loginByAccount() {}
    virtual void loginByVisitor() {}
    virtual void loginThridPlatform(int32_t platform) { (void)platform; }
    virtual void accountRegist(const std::optional<std::string>& account) { (void)account; }
    // Binds the guest login to an e-mail account; the answer is a bind event.
    virtual void bindAccount(const std::string& account, const std::string& password) { (void)account, (void)password; }
    // Ends the platform login; the layer reports it with EVENT_LOGOUT_SUCCESS.
    virtual void logout() { dispatch(EVENT_LOGOUT_SUCCESS); }
    virtual bool showLoginVisitorButton() const { return false; }
    // No caller: the zone server refused the platform's verification.
    virtual void zoneVerifyFail() {}
    // Starts the platform's payment of a bill the zone server made; the result comes as the server's credit.
    virtual void pay(const std::shared_ptr<PlatformTopUpBillInfo>& bill) { (void)bill; }
    virtual void showPlatformCenterView() {}
    // The settings screen's account (user centre) button.
    virtual bool showSystemAccountButton() const { return true; }
    // The top-up flow's credit push and error reply.
    virtual void payResultSuccess(const std::shared_ptr<NetMessage>& reply) { (void)reply; }
    virtual void payResultFail(const std::shared_ptr<NetMessage>& reply) { (void)reply; }
    virtual void bindThridPlatform(int32_t platform) { (void)platform; }
    virtual bool showLoginAccountButton() const { return true; }
    virtual std::optional<std::vector<int32_t>> supportLoginThridPlatform() const { return std::nullopt; }

    void addEventListener(const std::string& type, Listener fn) { listeners_[type] = std::move(fn); }
    void removeEventListener(const std::string& type) { listeners_.erase(type); }

protected:
    void dispatch(const std::string& type, const amf::Value& params = amf::Null{}) {
        auto it = listeners_.find(type);
        if (it == listeners_.end()) return;
        auto fn = it->second;  // the listener may replace itself
        fn(params);
    }

private:
    std::map<std::string, Listener> listeners_;
};

}  // namespace vt
