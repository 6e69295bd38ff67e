/*
 * Connects the game to the platform SDK behind WqExt and to a second extension, PruvExt, that is
 * told of logins and roles. Requests go from the manager through two controllers to the
 * extensions; the SDK's answers come back later as status events, which WqPlatformController
 * decodes and hands to the manager, and the manager raises them to the game. The manager's init()
 * must run before answers can arrive, since it sets the pointer they are delivered through.
 * Between request and answer the manager keeps the bill being paid and, during a change of
 * account, the login still to be raised.
 */
#include "launcher/platform/oskel/OskelPlatformManager.h"

#include <cmath>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/base/Utility.h"
#include "launcher/core/LogicAgentEntry.h"
#include "launcher/ext/OskelExt.h"
#include "launcher/platform/ApplicationExit.h"
#include "launcher/platform/oskel/WqConstant.h"

namespace vt {

namespace {
constexpr const char* kClass = "vt.updater.shell.platform.oskel.OskelPlatformManager";
void debug(const std::string& s) { Utility::debug(kClass, s); }

// Gives none for a missing text, one that does not parse, and NaN, so each caller picks its own
// fallback.
std::optional<double> number(const std::optional<std::string>& s) {
    if (!s) return std::nullopt;
    auto v = Utility::parseNumber(*s);
    if (!v || std::isnan(*v)) return std::nullopt;
    return v;
}
}  // namespace

void OskelPlatformManager::preInit() {
    BasePlatformManager::preInit();
    PruvPlatformController::instance().init();
}

// May be called again: the setup runs once, guarded by inited_, while the lower part runs on each
// call and delivers a login kept by wqSwitchAccountSuccess.
void OskelPlatformManager::init() {
    debug("init");
    if (!inited_) {
        BasePlatformManager::init();
        // Set before the controller starts, so that an answer to its initSDK() finds a manager to
        // go to.
        WqPlatformController::instance().platformManager = this;
        WqPlatformController::instance().init();
        const std::string ids = PruvPlatformController::instance().getDeviceId();
        // An extension without an id may answer with the word "null", which must not be taken for
        // one.
        if (!ids.empty() && ids != "null") {
            std::vector<std::string> parts;
            size_t from = 0;
            // Splits at commas and keeps empty parts: "a,,c" gives "a", "" and "c". At least one
            // part is pushed, so parts[0] exists; parts after the third are ignored.
            while (true) {
                size_t at = ids.find(',', from);
                parts.push_back(ids.substr(from, at == std::string::npos ? std::string::npos : at - from));
                if (at == std::string::npos) break;
                from = at + 1;
            }
            platfromDeviceId_ = parts[0];
            if (parts.size() >= 2) platfromDeviceId1_ = parts[1];
            if (parts.size() >= 3) platfromDeviceId2_ = parts[2];
        }
        inited_ = true;
    }
    if (_isLogined && switchAccountEvent_) {
        // Taken out and cleared before it is raised, so a listener that calls init() again does
        // not get the same login twice.
        auto e = std::move(*switchAccountEvent_);
        switchAccountEvent_.reset();
        raise(e.type, e.params());
        PruvPlatformController::instance().oskelLogin(accountId_, channel_);
    }
    onInitFinish();
}

// Only opens the SDK's login. The result comes later as a status event and reaches wqLoginSuccess
// through onStatus.
void OskelPlatformManager::loginByAccount() { WqExt::instance().login(); }
void OskelPlatformManager::showPlatformLoginView() { WqExt::instance().login(); }
void OskelPlatformManager::logout() {
    BasePlatformManager::logout();
    WqPlatformController::instance().logout();
}
void OskelPlatformManager::showPlatformCenterView() { WqExt::instance().enterUserCenter(); }

// Does nothing without a bill. The player's details are read from the game's classes by name, with
// empty texts, or level "0", where they cannot be read.
void OskelPlatformManager::pay(const std::shared_ptr<PlatformTopUpBillInfo>& bill) {
    if (!bill) return;
    const std::string appName = LogicAgentEntry::read("vt.game.Constant", "APP_NAME").value_or("");
    const std::string userName = LogicAgentEntry::read("vt.user.UserManager", "instance.user.name").value_or("");
    const std::string userId = LogicAgentEntry::read("vt.user.UserManager", "instance.user.id").value_or("");
    const std::string level = LogicAgentEntry::read("vt.user.UserManager", "instance.user.level").value_or("0");
    // Kept before the SDK is called, so that a sandbox answer finds its bill. A further payment
    // replaces it.
    paying_ = bill;
    WqPlatformController::instance().pay(bill->price, bill->billTitle, bill->dataId, appName, userName, userId,
                                         "RuvuDoda", level, readZoneIdInt(), bill->payInfo);
}

// pay() sends the bill's dataId as the product id, so the two are compared here. An answer for
// another product leaves the waiting bill in place.
void OskelPlatformManager::sandboxPaid(const std::string& productId) {
    if (!paying_ || paying_->dataId != productId) {
        debug("sandbox store paid " + productId + ", which no bill awaits");
        return;
    }
    // Taken out before the report, so a repeated answer finds no bill and is not reported twice.
    auto bill = std::exchange(paying_, nullptr);
    auto game = LogicAgentEntry::getClazz(SANDBOX_REPORT_CLASS);
    // The values are passed by position, so their order must match what the game's operation
    // expects. Without the class, sent stays empty and the failure is only logged.
    const auto sent = game ? game->call(SANDBOX_REPORT_OP, {bill->orderId, bill->billNo, bill->rechargeType,
                                                            bill->dataId, bill->signData})
                           : std::nullopt;
    if (!sent) debug("sandbox store: the game cannot report bill " + bill->billNo);
}

void OskelPlatformManager::sandboxRefused(int32_t code, const std::string& msg) {
    // The bill is dropped before the failure is announced, so a listener may start a new payment
    // at once.
    paying_.reset();
    platformPaymentFail(code, msg);
}

bool OskelPlatformManager::exit() { return WqPlatformController::instance().wqExitGame(); }

std::string OskelPlatformManager::readZoneId() const {
    return LogicAgentEntry::read("vt.server.zone.ZoneManager", "instance.readCurrentZoneData().zoneId").value_or("");
}

// Collects digits and blanks from the end back to the first other character: "s1_23" gives "23",
// "abc" gives an empty text, and "zone 5" gives " 5" with its blank. With a blank between digits,
// as in "s1 2", the collected "1 2" is no single number and the result is "1".
std::string OskelPlatformManager::zoneIdDigits(const std::string& zoneId) {
    std::string collected;
    for (auto it = zoneId.rbegin(); it != zoneId.rend(); ++it) {
        const char c = *it;
        if (!(c >= '0' && c <= '9') && c != ' ') break;
        collected.insert(collected.begin(), c);
    }
    // The collected text must read as one number: blanks only around the digits.
    const size_t first = collected.find_first_not_of(' '), last = collected.find_last_not_of(' ');
    // The npos test comes first because substr would throw on a text that is empty or all blanks;
    // such a text is returned as it is.
    if (first != std::string::npos && collected.substr(first, last - first + 1).find(' ') != std::string::npos)
        return "1";
    return collected;
}

// The result is still text, despite the name, and goes as such into the payment and the role data.
std::string OskelPlatformManager::readZoneIdInt() const {
    const std::string out = zoneIdDigits(readZoneId());
    debug("readZoneIdInt: " + out);
    return out;
}

// Builds the JSON role record from the game's current state, not from a server reply. Without a
// user or zone data it gives none, which oskelSubmitExtendData accepts and skips.
std::optional<std::string> OskelPlatformManager::readExtendData() const {
    if (!LogicAgentEntry::read("vt.user.UserManager", "instance.user")) {
        debug("readExtendData fail! user is null!");
        return std::nullopt;
    }
    if (!LogicAgentEntry::read("vt.server.zone.ZoneManager", "instance.readCurrentZoneData()")) {
        debug("readExtendData fail! zoneData is null!");
        return std::nullopt;
    }
    auto user = [](const char* m) { return LogicAgentEntry::read("vt.user.UserManager", std::string("instance.user.") + m); };
    const double created = number(user("createTime")).value_or(0);
    const auto levelUp = number(user("levelUpTime"));
    nlohmann::json j;
    j["roleId"] = user("id").value_or("");
    j["roleName"] = user("name").value_or("");
    // Sent as a whole number: a fraction is cut off, and an unreadable level becomes 0.
    j["roleLevel"] = static_cast<int64_t>(number(user("level")).value_or(0));
    j["zoneId"] = readZoneIdInt();
    j["zoneName"] = LogicAgentEntry::read("vt.server.zone.ZoneManager", "instance.readCurrentZoneData().name").value_or("");
    // Divided by 1000 and rounded down, so 1500999 becomes 1500.
    j["roleCTime"] = static_cast<int64_t>(std::floor(created / 1000));
    // A user with no readable level-up time gets the creation time instead.
    j["roleLevelMTime"] = static_cast<int64_t>(std::floor((levelUp ? *levelUp : created) / 1000));
    return j.dump();
}

// Uses two sources: the submitted record comes from the game's state, the role report from the
// reply itself. The record is submitted even if the reply holds no user; only the role report is
// then left out.
void OskelPlatformManager::zoneLoginResponse(bool success, const std::shared_ptr<NetMessage>& reply) {
    if (!success) return;
    WqPlatformController::instance().oskelSubmitExtendData(EXTENDDATA_TYPE_LOGIN_ROLE, readExtendData());
    auto cls = LogicAgentEntry::getClazz("vt.login.msg.SZoneLoginResponse");
    // The reply's fields are read by name through its class, which takes an untyped handle; the
    // cast shares ownership with reply.
    auto instance = std::static_pointer_cast<void>(reply);
    if (cls && cls->member(instance, "user")) {
        const auto level = number(cls->member(instance, "user.level")).value_or(0);
        PruvPlatformController::instance().roleLogin(cls->member(instance, "user.id").value_or(""), readZoneId(),
                                                     static_cast<int32_t>(level));
    }
}

// Works like zoneLoginResponse, but the creation report carries no level.
void OskelPlatformManager::userCreateResponse(bool success, const std::shared_ptr<NetMessage>& reply) {
    if (!success) return;
    WqPlatformController::instance().oskelSubmitExtendData(EXTENDDATA_TYPE_CREATE_ROLE, readExtendData());
    auto cls = LogicAgentEntry::getClazz("vt.user.msg.SUserCreateResponse");
    auto instance = std::static_pointer_cast<void>(reply);
    if (cls && cls->member(instance, "user"))
        PruvPlatformController::instance().roleCreate(cls->member(instance, "user.id").value_or(""), readZoneId());
}

// The arguments are ignored: the record holds the level the game's user has at this moment, so the
// user must be updated before this call.
void OskelPlatformManager::userLevelChangeResponse(int32_t, int32_t) {
    WqPlatformController::instance().oskelSubmitExtendData(EXTENDDATA_TYPE_UPGRADE_ROLE, readExtendData());
}

// Only builds the event; the caller decides whether to raise it now or keep it. The channel is
// stored under two keys.
PlatformLoginEvent OskelPlatformManager::createLoginEvent(const std::string& accountId, const std::string& accountName,
                                                          const std::string& appId, const std::string& channel,
                                                          const std::string& uid, const std::string& token,
                                                          const std::string& ext) const {
    PlatformLoginEvent e;
    e.type = PlatformLoginEvent::EVENT_TYPE_SUCCESS;
    e.platformParams["WQAppId"] = appId;
    e.platformParams["WQUid"] = uid;
    e.platformParams["WQToken"] = token;
    e.platformParams["WQExt"] = ext;
    e.platformParams["WQChannel"] = channel;
    e.platformParams["Channel"] = channel;
    // These three are the parts init() split from the extension's answer; the event's own deviceId
    // below comes from a separate field.
    e.platformParams["DeviceId"] = platfromDeviceId_;
    e.platformParams["DeviceId1"] = platfromDeviceId1_;
    e.platformParams["DeviceId2"] = platfromDeviceId2_;
    e.accountId = accountId;
    e.accountName = accountName;
    e.deviceId = deviceId_;
    e.loginType = 1;  // a bound account
    return e;
}

void OskelPlatformManager::wqLoginSuccess(const std::string& accountId, const std::string& accountName,
                                          const std::string& appId, const std::string& channel, const std::string& uid,
                                          const std::string& token, const std::string& ext) {
    accountId_ = accountId;
    channel_ = channel;
    auto e = createLoginEvent(accountId, accountName, appId, channel, uid, token, ext);
    // Logged in before the event: its listener sends the zone login only while the manager says so.
    _isLogined = true;
    raise(e.type, e.params());
    PruvPlatformController::instance().oskelLogin(accountId, channel);
}

// Unlike wqLoginSuccess, does not raise the new login but keeps it, so that the game first leaves
// the old account.
void OskelPlatformManager::wqSwitchAccountSuccess(const std::string& accountId, const std::string& accountName,
                                                  const std::string& appId, const std::string& channel,
                                                  const std::string& uid, const std::string& token,
                                                  const std::string& ext) {
    accountId_ = accountId;
    channel_ = channel;
    // The event, the account fields and _isLogined must all be set before the logout is raised,
    // because init() can run inside that call and reads them.
    switchAccountEvent_ = createLoginEvent(accountId, accountName, appId, channel, uid, token, ext);
    _isLogined = true;
    // The game logs out at once and calls init, which raises the kept login.
    raise(PlatformLogoutEvent::EVENT_TYPE_SUCCESS, amf::Value(amf::makeObject()));
    PruvPlatformController::instance().roleLogout();
}

// --- WqPlatformController

namespace {
std::unique_ptr<WqPlatformController>& wqc() {
    static std::unique_ptr<WqPlatformController> c;
    return c;
}
}  // namespace

// Made on first use and held by pointer so that resetForTests can drop it. References taken before
// a reset are no longer valid.
WqPlatformController& WqPlatformController::instance() {
    if (!wqc()) wqc() = std::make_unique<WqPlatformController>();
    return *wqc();
}

void WqPlatformController::resetForTests() { wqc().reset(); }

void WqPlatformController::init() {
    WqExt::instance().initSDK();
    // A second listener would handle each status twice and, for instance, raise one login two
    // times.
    if (!listening_) {
        listening_ = true;
        // Captures nothing and looks the controller up when an event arrives, so an event after a
        // reset does nothing instead of using a destroyed object.
        OskelExt::instance().addStatusListener([](const natives::StatusEvent& e) {
            if (wqc()) wqc()->onStatus(e.code, e.level);
        });
    }
}

void WqPlatformController::showLoginWiew() { WqExt::instance().login(); }
void WqPlatformController::logout() { WqExt::instance().logout(); }
void WqPlatformController::showCenterView() { WqExt::instance().enterUserCenter(); }
void WqPlatformController::pay(double moneyAmount, const std::string& productName, const std::string& productId,
                               const std::string& appName, const std::string& appUserName, const std::string& appUserId,
                               const std::string& cpInfo, const std::string& appUserLevel, const std::string& serverId,
                               const std::string& appExt1) {
    WqExt::instance().pay(moneyAmount, productName, productId, appName, appUserName, appUserId, cpInfo, appUserLevel,
                          serverId, appExt1);
}

// Takes optionals so that callers can pass readExtendData() straight on; if either is missing,
// nothing is sent.
void WqPlatformController::oskelSubmitExtendData(const std::optional<std::string>& type,
                                                 const std::optional<std::string>& jsonExData) {
    if (!type || !jsonExData) {
        debug("oskelSubmitExtendData: nothing to submit");
        return;
    }
    WqExt::instance().oskelSubmitExtendData(*type, *jsonExData);
}

bool WqPlatformController::wqExitGame() { return WqExt::instance().exitGame(); }

// The tag names the kind of status, and the level carries a JSON object with an integer "code" and
// an optional "data" object. Anything else is logged and dropped. Most branches go by the code
// alone; initialisation and payment check the tag too.
void WqPlatformController::onStatus(const std::string& tag, const std::string& level) {
    debug("status " + tag);
    // With exceptions switched off, bad JSON gives a discarded value, which the next test catches.
    auto j = nlohmann::json::parse(level, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("code") || !j["code"].is_number_integer()) {
        debug("status level is no JSON result");
        return;
    }
    const int code = j["code"].get<int>();
    // Missing data, or data that is no object, becomes an empty object. The choice yields a
    // temporary copy, which the const reference keeps alive to the end of the function.
    const auto& data = j.contains("data") && j["data"].is_object() ? j["data"] : nlohmann::json::object();
    // A missing field or one that is not a string reads as empty text, so a numeric userId would
    // give "".
    auto text = [&data](const char* k) {
        return data.contains(k) && data[k].is_string() ? data[k].get<std::string>() : std::string();
    };
    auto* pm = platformManager;
    switch (code) {
        case WqConstant::INIT_SUCCESS:
            // Success under another tag is ignored. The SDK's configuration is set up before the
            // game hears that initialisation is finished.
            if (tag == WqConstant::TAG_INIT) {
                debug("init success");
                WqExt::instance().initOSKELConfig();
                if (pm) pm->onInitFinish();
            }
            break;
        case WqConstant::LOGIN_SUCCESS: {
            debug("login success");
            // The user id serves as account id, uid and shown name; the name falls back to the
            // channel when the id is empty.
            const std::string name = text("userId").empty() ? text("channel") : text("userId");
            if (pm)
                pm->wqLoginSuccess(text("userId"), name, text("appId"), text("channel"), text("userId"), text("token"),
                                   text("ext"));
            break;
        }
        case WqConstant::SWITCHLOGIN_SUCCESS: {
            debug("switch of account");
            // Here the name comes from "userAccount", not from the user id, with the same fallback
            // to the channel.
            const std::string name = text("userAccount").empty() ? text("channel") : text("userAccount");
            if (pm)
                pm->wqSwitchAccountSuccess(text("userId"), name, text("appId"), text("channel"), text("userId"),
                                           text("token"), text("ext"));
            break;
        }
        case WqConstant::LOGOUT_SUCCESS:
            debug("logout success");
            if (pm) pm->platformLogoutSuccess();
            break;
        case WqConstant::EXIT_SUCCESS_:
            debug("exit success");
            // The program ends.
            ApplicationExit::get().exitApplication();
            break;
        // The three payment codes share one path. The "sandbox" field must be the JSON value true;
        // the text "true" does not count.
        case WqConstant::PAY_SUCCESS:
        case WqConstant::PAY_FAILED:
        case WqConstant::PAY_CANCEL:
            // Only the sandbox store's answers count: a real store's server credits the zone server itself.
            if (tag != WqConstant::TAG_PAY || !data.contains("sandbox") || data.at("sandbox") != true) break;
            debug(code == WqConstant::PAY_SUCCESS ? "sandbox payment success" : "sandbox payment refused");
            if (!pm) break;
            // Success is matched to the bill by product id. Failure and cancellation both go to
            // sandboxRefused, which passes the code on, so the game can still tell them apart.
            if (code == WqConstant::PAY_SUCCESS) pm->sandboxPaid(text("productId"));
            else pm->sandboxRefused(code, text("msg"));
            break;
        case WqConstant::INIT_FAILED: debug("init failed"); break;
        case WqConstant::LOGIN_FAILED: debug("login failed"); break;
        case WqConstant::LOGIN_CANCEL: debug("login cancelled"); break;
        default: break;
    }
}

// --- PruvPlatformController

PruvPlatformController& PruvPlatformController::instance() {
    static PruvPlatformController p;
    return p;
}

void PruvPlatformController::init() { PruvExt::instance().oskelInit(APP_ID, CHANNEL); }
void PruvPlatformController::oskelLogin(const std::string& id, const std::string& type) { PruvExt::instance().oskelLogin(id, type); }
// In zoneLoginResponse the accountId passed here is the reply's user.id, not the SDK account given
// to oskelLogin, and serverId is the full zone id, not its trailing digits.
void PruvPlatformController::roleLogin(const std::string& accountId, const std::string& serverId, int32_t levelId) {
    PruvExt::instance().roleLogin(accountId, serverId, levelId);
}
void PruvPlatformController::roleCreate(const std::string& accountId, const std::string& serverId) {
    PruvExt::instance().roleCreate(accountId, serverId);
}
void PruvPlatformController::roleLogout() { PruvExt::instance().roleLogout(); }
std::string PruvPlatformController::getDeviceId() { return PruvExt::instance().getDeviceId(); }

}  // namespace vt
