/*
 * Answers the game's platform requests without any outside service. A request that has a result
 * stores what the answer needs, schedules a callback with a delay of 1 and returns; the callback
 * then changes the state and dispatches the event, so callers must wait for the event and not read
 * a result after the call. The device id and the bound account live in Properties and so outlast
 * the manager, while the login flag and the pending bind and bill are its members.
 */
#include "app/main/TalvLocalPlatformManager.h"

#include "app/main/PaymentEventNames.h"

#include <random>

#include "core/base/Properties.h"
#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"

namespace vt {

void TalvLocalPlatformManager::init() {
    Utility::debug(this, "本地平台初始化");
    // The callback holds a bare pointer to this manager; the handle kept in the member owns the
    // entry, so it is cancelled when the manager goes.
    initDue_ =
        GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &TalvLocalPlatformManager::onInitFinished), 1);
}

TalvLocalPlatformManager::~TalvLocalPlatformManager() = default;

namespace {
// One report function serves every manager, since it sits in a function-local static. Setting an
// empty function brings back the failure event in pay.
TalvLocalPlatformManager::SandboxReport& sandboxReport() {
    static TalvLocalPlatformManager::SandboxReport fn;
    return fn;
}
}  // namespace

void TalvLocalPlatformManager::setSandboxReport(SandboxReport fn) { sandboxReport() = std::move(fn); }

void TalvLocalPlatformManager::pay(const std::shared_ptr<PlatformTopUpBillInfo>& bill) {
    if (!bill) return;
    Utility::debug(this, "pay: sandbox store pays bill " + bill->billNo + " of " + bill->dataId);
    paying_ = bill;
    payDue_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn([this](const amf::Value&) {
        // Takes the bill out of paying_ before reporting it, so a pay() made from inside the
        // report can store its own bill without this callback clearing it afterwards.
        auto bill = std::exchange(paying_, nullptr);
        if (!bill) return;
        // With a report installed no payment event is dispatched here; the outcome is left to
        // whoever receives the report.
        if (sandboxReport()) {
            sandboxReport()(*bill);
            return;
        }
        auto e = amf::makeObject();
        e->set("msg", amf::Value(std::string("sandbox store not connected")));
        e->set("code", amf::Value(int32_t(-1)));
        dispatch(PaymentEventNames::EVENT_FAIL, amf::Value(e));
    }), 1);
}

void TalvLocalPlatformManager::onInitFinished(const amf::Value&) {
    auto e = amf::makeObject();
    e->set("code", amf::Value(int32_t(0)));
    dispatch(EVENT_INIT_FINISHED, amf::Value(e));
}

std::string TalvLocalPlatformManager::deviceId() {
    auto& props = Properties::instance();
    std::string id = props.getProperty(DEVICE_ID_KEY, std::string()).toString("");
    // An empty stored id counts as none, so a new one is made and saved in its place.
    if (!id.empty()) return id;
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        // Each round keeps one byte and writes it as two digits, high half first: 0xa7 gives 'a'
        // (10) and then '7'. Sixteen rounds make an id of 32 characters.
        unsigned b = rd() & 0xff;
        id += hex[b >> 4];
        id += hex[b & 15];
    }
    props.setProperty(DEVICE_ID_KEY, amf::Value(id), true);
    return id;
}

void TalvLocalPlatformManager::loginByVisitor() {
    loginDue_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &TalvLocalPlatformManager::onLoginDue), 1);
}

void TalvLocalPlatformManager::onLoginDue(const amf::Value&) {
    std::string dev = deviceId();
    // Set before the dispatch, so a listener that asks isLogined() during the event already gets
    // true.
    logined_ = true;
    auto e = amf::makeObject();
    // The name shows only the first 8 digits of the id, while accountId and loginId carry all of
    // it: an id starting 0123456789 gives the name guest_01234567.
    e->set("accountName", amf::Value("guest_" + dev.substr(0, 8)));
    e->set("accountId", amf::Value("guest_" + dev));
    e->set("loginId", amf::Value("guest_" + dev));
    e->set("deviceId", amf::Value(dev));
    // Read afresh at each login, so a bind made earlier in the same session turns the next login's
    // type from 0 to 1.
    const bool bound = !Properties::instance().getProperty(BOUND_ACCOUNT_KEY, std::string()).toString("").empty();
    e->set("loginType", amf::Value(int32_t(bound ? 1 : 0)));
    e->set("reason", amf::Value(int32_t(1)));
    e->set("platformParams", amf::Value(amf::makeObject()));
    dispatch(EVENT_LOGIN_SUCCESS, amf::Value(e));
}

void TalvLocalPlatformManager::logout() {
    logoutDue_ =
        GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &TalvLocalPlatformManager::onLogoutDue), 1);
}

void TalvLocalPlatformManager::onLogoutDue(const amf::Value&) {
    logined_ = false;
    dispatch(EVENT_LOGOUT_SUCCESS);
}

void TalvLocalPlatformManager::bindAccount(const std::string& account, const std::string& password) {
    (void)password;  // nothing here checks it, and it is kept nowhere
    const std::string bound = Properties::instance().getProperty(BOUND_ACCOUNT_KEY, std::string()).toString("");
    // Being logged out is tested first and wins over an existing binding; 0 means the bind may go
    // ahead. The choice is made now and only carried out in onBindDue.
    bindReason_ = !logined_ ? BIND_REASON_OTHER_ERROR : !bound.empty() ? BIND_REASON_ACCOUNT_BIND_ALREADY : 0;
    bindAccount_ = account;
    bindDue_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &TalvLocalPlatformManager::onBindDue), 1);
}

void TalvLocalPlatformManager::bindThridPlatform(int32_t platform) {
    Utility::debug(this, "bindThridPlatform: 本地平台没有第三方平台 platform=" + std::to_string(platform));
    // A non-zero reason sends onBindDue down its failure branch, so the stored account is not
    // touched.
    bindReason_ = BIND_REASON_OTHER_ERROR;
    bindDue_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &TalvLocalPlatformManager::onBindDue), 1);
}

void TalvLocalPlatformManager::onBindDue(const amf::Value&) {
    if (bindReason_ != 0) {
        auto e = amf::makeObject();
        e->set("reason", amf::Value(bindReason_));
        dispatch(EVENT_BIND_ACCOUNT_FAIL, amf::Value(e));
        return;
    }
    // Stored before the success event, so a login started by a listener already counts as bound.
    Properties::instance().setProperty(BOUND_ACCOUNT_KEY, amf::Value(bindAccount_), true);
    dispatch(EVENT_BIND_ACCOUNT_SUCCESS);
}

bool TalvLocalPlatformManager::exit() {
    // Clears the flag directly, without the logout event that logout() leads to.
    logined_ = false;
    return false;
}

void TalvLocalPlatformManager::share(int32_t target, const std::string& name, const std::string&, const std::string&,
                                     const std::string&, const std::string&) {
    Utility::debug(this, "share: 本地平台不支持分享 target=" + std::to_string(target) + " name=" + name);
}

void TalvLocalPlatformManager::openBrowser(const std::string& url) {
    Utility::debug(this, "openBrowser: 本地平台不打开浏览器 url=" + url);
}

}  // namespace vt
