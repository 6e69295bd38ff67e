/*
 * Carries the player from the platform's account login to a running zone session, and back out at
 * logout. The platform's success event becomes a zone login request, connectServer() brings the
 * link to the chosen zone, and onConnected() sends the request. The zone's answer then opens the
 * home screen, resends after a reconnect, or reports a failure. The request in loginMsg is kept
 * between connects, so a reconnect can log in again without the player. One owned timer limits the
 * wait for an answer and another repeats the attempt while the zone has a queue.
 */
#include "features/login/LoginModule.h"

#include <algorithm>
#include <sys/utsname.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "app/base/Constant.h"
#include "app/main/AnalyticsMangerShell.h"
#include "app/main/GameMain.h"
#include "app/text/StringTableManager.h"
#include "app/ui/GpuMain.h"
#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "core/base/Module.h"
#include "core/base/Properties.h"
#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"
#include "core/net/TCPLink.h"
#include "features/login/LoginZone.h"
#include "features/login/ServerContainer.h"
#include "features/login/ZoneManager.h"
#include "features/login/server/PanelSelectServer.h"
#include "features/login/server/SelectServerEvent.h"
#include "frame/ConfirmModule.h"
#include "frame/UserFeatureLink.h"
#include "model/user/EnergyRegeneration.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "platform/runtime/Screen.h"
#include "screens/confirm/Panel2dConfirm.h"

namespace vt {

namespace {

// The holder is separate from instance() so that resetForTests() can swap the object inside it. A
// reference from instance() therefore follows the swap, while a copied pointer keeps the old
// object.
std::shared_ptr<LoginModule>& slot() {
    static std::shared_ptr<LoginModule> s = std::make_shared<LoginModule>();
    return s;
}
// Kept outside the instance and sorted by reloginRank(); addReloginResend() is what maintains that
// order.
std::vector<std::pair<std::string, LoginModule::ReloginResend>>& resends() {
    static std::vector<std::pair<std::string, LoginModule::ReloginResend>> r;
    return r;
}

std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

// A field of another type counts as missing, so a number sent as accountName gives an empty string
// rather than its digits.
std::string str(const amf::Value& e, const char* key) {
    const amf::Value& v = e.get(key);
    return v.isString() ? v.toString() : std::string();
}
// Only an undefined or null field takes the fallback; a zero that is present stays zero. That lets
// the fail handler tell a missing loginType (-1) from a guest login (0).
int32_t num(const amf::Value& e, const char* key, int32_t fallback = 0) {
    const amf::Value& v = e.get(key);
    return v.isUndefined() || v.isNull() ? fallback : static_cast<int32_t>(v.toNumber(fallback));
}

IPlatformManager* platform() { return GameMain::instance().platformManager().get(); }

void analytics(const char* id) { AnalyticsMangerShell::onEvent(id); }

// Picks an analytics name by login type: 0 is a guest, 1 an account, 2 Facebook. Everything else,
// -1 included, gets the general name.
const char* byLoginType(int32_t type, const char* guest, const char* account, const char* facebook, const char* other) {
    switch (type) {
        case 0: return guest;
        case 1: return account;
        case 2: return facebook;
        default: return other;
    }
}

// Bytes of memory the process holds (resident set), clamped to the request's int.
int32_t residentBytes() {
    // The second number in statm is the resident set, counted in pages. If the file cannot be
    // opened or read in full, the count stays 0 and the request reports 0 bytes.
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    // Multiplied in 64 bits before the clamp: 600000 pages of 4096 bytes make 2457600000, which is
    // above INT32_MAX and is reported as 2147483647.
    int64_t bytes = int64_t(resident) * ::sysconf(_SC_PAGESIZE);
    return static_cast<int32_t>(std::clamp<int64_t>(bytes, 0, INT32_MAX));
}

// With no current panel the optional is empty and the comparison is false, so callers then take
// the way of the normal screens.
bool onInitScreen() { return UIMain::instance()->curPanel() == std::optional<std::string>("PanelInit"); }

}  // namespace

const std::shared_ptr<LoginModule>& LoginModule::instance() { return slot(); }

void LoginModule::resetForTests() {
    if (auto& old = slot()) {
        // The link and the platform layer outlive the instance: they must not call it once it is gone.
        old->disarmZoneLoginTimer();
        old->cancelQueueLogin();
        old->unbindAll();
        old->connected_.reset();
        old->closed_.reset();
        old->error_.reset();
    }
    slot() = std::make_shared<LoginModule>();
    LoginReloadLink::install(nullptr);
    resends().clear();
    LoginFeatureLink::install(nullptr);
    ZoneManager::resetForTests();
}

namespace {
// An unlisted name gets the length of the table as its rank, which is one past the last listed
// name, so it sorts behind all listed ones.
size_t reloginRank(const std::string& name) {
    const auto& order = LoginModule::RELOGIN_ORDER;
    auto it = std::find_if(std::begin(order), std::end(order), [&](const char* n) { return name == n; });
    return static_cast<size_t>(it - std::begin(order));
}
}  // namespace

// Registering a name again swaps the function and keeps its place, so a module that is set up anew
// after a logout does not run twice.
void LoginModule::addReloginResend(const std::string& name, ReloginResend fn) {
    auto& r = resends();
    auto it = std::find_if(r.begin(), r.end(), [&](const auto& e) { return e.first == name; });
    if (it != r.end()) {
        it->second = std::move(fn);
        return;
    }
    // Before the first entry that ranks later; equal ranks (unlisted names) keep their registration order.
    const size_t rank = reloginRank(name);
    // With ranks 0 and 2 present, a new rank 1 lands before the 2. If nothing ranks later, the
    // search ends at end() and the entry is appended.
    auto at = std::find_if(r.begin(), r.end(), [&](const auto& e) { return reloginRank(e.first) > rank; });
    r.emplace(at, name, std::move(fn));
}


// --- set-up

void LoginModule::initDesignData() {
    Module::registerDesignClassAlias<LoginZone>(LoginZone::ALIAS);
    Module::registerDesignClassAlias<ZoneData>(ZoneData::ALIAS);
}

void LoginModule::initNetwork() {
    auto& link = GameMain::instance().link();
    // Set up again at every logout: the earlier bindings are given up, not dropped, as they name these very
    // functions.
    connected_.release();
    closed_.release();
    error_.release();
    connected_ = link.bindConnected(LinkEventFn(this, &LoginModule::onConnected));
    closed_ = link.bindClosed(LinkEventFn(this, &LoginModule::onClosed));
    error_ = link.bindError(LinkEventFn(this, &LoginModule::onError));
    registerMessageClass<CZoneLoginRequest>(CZoneLoginRequest::MSG_NUM);
    registerMessageClass<SZoneLoginResponse>(SZoneLoginResponse::MSG_NUM);
    registerMessageClass<SZoneKickResponse>(SZoneKickResponse::MSG_NUM);
    registerMessageClass<SZoneLoginQueueResponse>(SZoneLoginQueueResponse::MSG_NUM);
    addGameNetCallback<SZoneLoginResponse>(&LoginModule::onZoneLoginResponse);
    addGameNetCallback<SZoneKickResponse>(&LoginModule::onZoneKickResponse);
    addGameNetCallback<SZoneLoginQueueResponse>(&LoginModule::onZoneLoginQueueResponse);
}

void LoginModule::initUICallback() {
    auto ui = UIMain::instance();
    // Registered as a factory; the cover is built when the UI asks for it.
    ui->registerPanelClass(PanelCover::ID, [] { return PanelCover::create(); });
    bindGameUI(PanelCover::EVENT_CLICK, MessageFn(this, &LoginModule::onClickCover));
    bindGameUI(PanelCover::EVENT_SELECT_SERVER, MessageFn(this, &LoginModule::onClickSelectServer));
    bindGameUI(EVENT_SELECT_SERVER_BACK, MessageFn(this, &LoginModule::onClickSelectServerBack));
    bindGameUI(EVENT_SELECT_SERVER_ITEM, MessageFn(this, &LoginModule::onClickSelectServerItem));
    bindGameUI(PanelCover::EVENT_LOGIN, MessageFn(this, &LoginModule::onClickAccountLogin));
    bindGameUI(PanelCover::EVENT_VISITORS_LOGIN, MessageFn(this, &LoginModule::onClickVisitorsLogin));
    bindGameUI(PanelCover::EVENT_FACEBOOK_LOGIN, MessageFn(this, &LoginModule::onClickFacebookLogin));
    bindGameUI(PanelCover::EVENT_LOGOUT, MessageFn(this, &LoginModule::onClickLogout));
    // The platform layer keeps one listener per event type: adding them again replaces them. They reach the
    // instance of the moment, so a layer that outlives an instance never calls a gone one.
    if (auto* pm = platform()) {
        pm->addEventListener(IPlatformManager::EVENT_LOGIN_SUCCESS, [](const amf::Value& e) { instance()->onPlatformLoginSuccess(e); });
        pm->addEventListener(IPlatformManager::EVENT_LOGIN_FAIL, [](const amf::Value& e) { instance()->onPlatformLoginFail(e); });
        pm->addEventListener(IPlatformManager::EVENT_REGIST_SUCCESS, [](const amf::Value& e) { instance()->onPlatformRegistSuccess(e); });
        pm->addEventListener(IPlatformManager::EVENT_REGIST_FAIL, [](const amf::Value& e) { instance()->onPlatformRegistFail(e); });
        pm->addEventListener(IPlatformManager::EVENT_LOGOUT_SUCCESS, [](const amf::Value& e) { instance()->onPlatformLogoutSuccess(e); });
        pm->addEventListener(IPlatformManager::EVENT_INIT_FINISHED, [](const amf::Value& e) { instance()->onPlatformInitFinish(e); });
    }
}

// Null when the UI has no such panel or it is of another type, so callers check the result before
// they use it.
std::shared_ptr<PanelCover> LoginModule::cover() {
    return std::dynamic_pointer_cast<PanelCover>(UIMain::instance()->getPanel(PanelCover::ID));
}

// --- zones and texts

std::shared_ptr<ZoneData> LoginModule::currentZone() { return ZoneManager::instance().readCurrentZoneData(); }

// The shell's version follows in brackets when there is one: "1.2" with shell version "7" reads
// "1.2(7)".
std::string LoginModule::versionText() {
    std::string v = Properties::instance().getProperty("codeVersion", std::string(DEFAULT_VERSION)).toString(DEFAULT_VERSION);
    if (Constant::SHELL_LOGIC_VERSION && !Constant::SHELL_LOGIC_VERSION->empty())
        v += "(" + *Constant::SHELL_LOGIC_VERSION + ")";
    return v;
}

// Codes without a text of their own are appended to the general message, so -12 shows that message
// followed by "-12". Code -6 depends on the screen, because only outside the start screen does the
// dialog also offer a registration. Only -8 uses boundLoginId.
std::string LoginModule::loginFailText(int32_t reason, bool initScreen, const std::string& boundLoginId) {
    switch (reason) {
        case -1: return text("LOGIN_FAIL_WRONG_PASSWD");
        case -2: return text("LOGIN_FAIL_WRONG_ACCOUNT");
        case -3: return text("LOGIN_FAIL_REFUSED_BY_SERVER");
        case -4: return text("LOGIN_FAIL_SERVER_OVERLOAD");
        case -5: return text("LOGIN_FAIL_VERIFY");
        case -6: return text(initScreen ? "LOGIN_FAIL_ACCOUNT_NOT_EXIST_INIT" : "LOGIN_FAIL_ACCOUNT_NOT_EXIST");
        case -7: return text("LOGIN_FAIL_CANNOT_CONNECT");
        case -8: return StringTableManager::replaceString2(text("LOGIN_FAIL_ACCOUNT_BIND_ALREADY"), "{loginId}", boundLoginId);
        case -9: return text("LOGIN_FAIL_ACCOUNT_BIND_ALREADY_FACEBOOK");
        case -99: return text("LOGIN_FAIL");
        default: return text("LOGIN_FAIL") + std::to_string(reason);
    }
}

// The codes match those of loginFailText() up to -5, but -6 is the reverse here: the account
// already exists. The login-only codes -7 to -9 fall to the numbered default.
std::string LoginModule::registFailText(int32_t reason) {
    switch (reason) {
        case -1: return text("LOGIN_FAIL_WRONG_PASSWD");
        case -2: return text("LOGIN_FAIL_WRONG_ACCOUNT");
        case -3: return text("LOGIN_FAIL_REFUSED_BY_SERVER");
        case -4: return text("LOGIN_FAIL_SERVER_OVERLOAD");
        case -5: return text("LOGIN_FAIL_VERIFY");
        case -6: return text("LOGIN_FAIL_ACCOUNT_EXIST");
        case -99: return text("LOGIN_FAIL");
        default: return text("LOGIN_FAIL") + std::to_string(reason);
    }
}

std::string LoginModule::queueText(int32_t frontAmount, int32_t timePerUser) {
    // Without a time per user there is nothing to estimate from, so the text names only the number
    // of players in front.
    if (timePerUser <= 0)
        return StringTableManager::replaceString2(text("LOGIN_QUEUE_TIPS"), "{amount}", std::to_string(frontAmount));
    // Minutes, rounded up; in 64 bits so a large queue does not overflow.
    int64_t ms = int64_t(timePerUser) * (int64_t(frontAmount) + 1);
    // With 9 players in front at 20000 ms each, the own turn included, ms is 200000. Adding 59999
    // before the division turns 3.3 minutes into 4, and any positive wait shows at least 1.
    int64_t minutes = (ms + 59'999) / 60'000;
    return StringTableManager::replaceString2(text("LOGIN_QUEUE_TIPS_TIME"), "{amount}", std::to_string(frontAmount),
                                              "{time}", std::to_string(minutes));
}

// The server's own reason goes on a line below the known text, or stands alone when the code has
// none. With neither, the result is empty, and onZoneKickResponse() then shows no dialog.
std::string LoginModule::kickText(int32_t code, const std::string& reason) {
    std::string t;
    switch (code) {
        case SZoneKickResponse::CODE_SERVER_REBOOT: t = text("KICK_TIPS_SERVER_REBOOT"); break;
        case SZoneKickResponse::CODE_LOGIN_REPEAT: t = text("KICK_TIPS_LOGIN_REPEAT"); break;
        case SZoneKickResponse::CODE_NOT_IN_WHITE_LIST:
        case SZoneKickResponse::CODE_IN_BLACK_LIST: t = text("KICK_TIPS_NOT_IN_WHITE_LIST"); break;
        default: break;
    }
    if (!reason.empty()) t += (t.empty() ? "" : "\n") + reason;
    return t;
}

// --- the cover and the platform login

void LoginModule::showLoginButtons() {
    auto c = cover();
    auto* pm = platform();
    if (!c || !pm) return;
    c->quickLoginVisible(pm->showLoginVisitorButton());
    c->accountLoginVisible(pm->showLoginAccountButton());
    // Login platform 2 is Facebook, the same number that loginThridPlatform() gets below. The
    // button is only ever switched on here; without a list it keeps its state.
    if (auto list = pm->supportLoginThridPlatform())
        for (int32_t p : *list)
            if (p == 2) c->facebookVisible(true);
}

void LoginModule::showPanleCover() {
    showLoginButtons();
    UIMain::instance()->showPanel(PanelCover::ID);
}

// The platform's initialisation and this call may come in either order. Whichever is first leaves
// a flag, and the second goes on: if the platform is not ready yet, onPlatformInitFinish() calls
// this again.
void LoginModule::startLogin() {
    auto c = cover();
    if (c) {
        if (auto z = currentZone()) c->curServer(z->name);
        c->version(versionText());
    }
    startLogined = true;
    if (platformInitFinished) {
        if (platformLoginSuccessEvent) {
            // Copied out before the reset, as the reset destroys the stored event. Emptying it
            // first also means that a second startLogin() cannot use the same login again.
            amf::Value e = *platformLoginSuccessEvent;
            platformLoginSuccessEvent.reset();
            onLoginSuccess(e);
        } else {
            // The buttons appear here only for code 0; onPlatformLoginFail() sets that code too,
            // so a later start shows them after a failure.
            if (platformInitLoginCode == 0 && c) {
                c->showPanel(false);
                showLoginButtons();
            }
            if (auto* pm = platform()) pm->showPlatformLoginView();
        }
    }
    LoginFeatureLink::get().initLocalNotify();
}

void LoginModule::onPlatformInitFinish(const amf::Value& e) {
    platformInitFinished = true;
    platformInitLoginCode = num(e, "code");
    if (startLogined) startLogin();
}

// Takes a snapshot of account, device and zone for the zone login. The zone and language are
// written again at every connect, as the player may pick another server after this. The token is
// not set here; it comes with the zone's answers.
std::shared_ptr<CZoneLoginRequest> LoginModule::newRequest(const amf::Value& e) {
    auto m = std::make_shared<CZoneLoginRequest>();
    m->deviceId = str(e, "deviceId");
    m->loginId = str(e, "accountId");
    m->platformType = Constant::CLIENT_CURRENT_PLATFORM;
    const amf::Value& params = e.get("platformParams");
    if (params.isObject()) {
        params.asObject()->forEach(
            [&](std::string_view k, const amf::Value& v) { m->platformParams[std::string(k)] = v; });
    }
    // A zone carries two ids: zoneId goes out as the service and id as the route. Without a
    // current zone both keep their defaults.
    if (auto z = currentZone()) {
        m->serviceId = z->zoneId;
        m->routeId = z->id;
    }
    m->macAddress = macAddress;
    m->advertisingId = advertisingId;
    if (Utility::isAndroid()) m->systemType = "andorid";
    else if (Utility::isIOS()) m->systemType = "ios";
    m->version = Properties::instance().getProperty("version", std::string()).toString("");
    m->codeVersion = Properties::instance().getProperty("codeVersion", std::string()).toString("");
    struct utsname u {};
    // If uname fails, os keeps its default value.
    if (::uname(&u) == 0) m->os = std::string(u.sysname) + " " + u.release;
    m->flashVersion = Utility::runtimeVersion;
    m->dpi = static_cast<int32_t>(runtime::Screen::dpi());
    // The screen's own pixels, not the UI's design size; unknown (no display yet) as 0*0.
    int64_t screenW = 0, screenH = 0;
    if (auto* gpu = GpuMain::gpuInst()) screenW = gpu->stage().fullScreenWidth(), screenH = gpu->stage().fullScreenHeight();
    m->resolution = std::to_string(screenW) + "*" + std::to_string(screenH);
    m->memory = residentBytes();
    return m;
}

// Runs for each platform login, possibly before the game has called startLogin(). In that case the
// event is parked, and startLogin() picks it up once the platform has also finished its
// initialisation.
void LoginModule::onPlatformLoginSuccess(const amf::Value& e) {
    loginId = str(e, "accountName");
    auto c = cover();
    if (c) {
        c->curAccount(loginId);
        if (auto z = currentZone()) c->curServer(z->name);
    }
    int32_t type = num(e, "loginType");
    // Type 0 is a guest, and a missing loginType also reads as 0, so both count as not bound.
    isBind = type != 0;
    loginMsg = newRequest(e);
    // Makes the next zone login open the home screen instead of treating it as a reconnect.
    isFirstTimeLogin = true;
    if (startLogined) onLoginSuccess(e);
    else platformLoginSuccessEvent = e;
    analytics(byLoginType(type, "guest_login_success", "account_login_success", "facebook_login_success", "login_success"));
}

// isServerSelected is set when the platform took over a zone change, so the player has already
// chosen and the connect follows at once. Otherwise the cover is shown and its tap starts the
// connect.
void LoginModule::onLoginSuccess(const amf::Value&) {
    if (isServerSelected) {
        connectServer();
        return;
    }
    UIMain::instance()->showPanel(PanelCover::ID);
    if (auto c = cover()) c->showPanel(true);
}

// Unlike a login, this does not look at startLogined and does not connect: it stops at the cover,
// where a tap goes on. A registered account is always bound.
void LoginModule::onPlatformRegistSuccess(const amf::Value& e) {
    loginId = str(e, "accountName");
    if (auto c = cover()) {
        c->curAccount(loginId);
        if (auto z = currentZone()) c->curServer(z->name);
    }
    isBind = true;
    loginMsg = newRequest(e);
    UIMain::instance()->showPanel(PanelCover::ID);
    if (auto c = cover()) c->showPanel(true);
    analytics("account_regist_success");
}

// The start screen uses the classic dialog, the other screens the confirm module. An empty ok is
// allowed in both.
void LoginModule::showConfirmPanel(const std::string& t, std::function<void()> ok) {
    if (onInitScreen()) {
        // The classic dialog shows one line break, at the first "\n" sequence of the text.
        std::string shown = t;
        if (auto at = shown.find("\\n"); at != std::string::npos) shown.replace(at, 2, "\r\n");
        auto okFn = std::make_shared<std::function<void()>>(std::move(ok));
        Panel2dConfirm::instance().show2dConfirm(shown, text("UI_CONFIRM_BTN_TXT"), "",
                                                 Fn<void()>::keyed(this, 0x2d01, [okFn] {
                                                     // Closed before ok runs, so that a dialog opened by
                                                     // ok is not the one being hidden.
                                                     Panel2dConfirm::instance().hide2dConfirm();
                                                     if (*okFn) (*okFn)();
                                                 }));
        return;
    }
    if (ok) ConfirmModule::instance()->showPanel(t, [ok](const amf::Value&) { ok(); });
    else ConfirmModule::instance()->showPanel(t);
}

void LoginModule::onPlatformLoginFail(const amf::Value& e) {
    // The token belongs to the earlier login; without clearing it, the next connect would send it
    // again.
    if (loginMsg) loginMsg->zoneToken.clear();
    int32_t reason = num(e, "reason");
    bool init = onInitScreen();
    std::string t = loginFailText(reason, init, str(e, "loginId"));
    // An unknown account outside the start screen gets a dialog with a choice: OK starts a
    // registration, and the other answer brings the login buttons back. This way returns early, so
    // neither platformInitLoginCode nor the failure analytics below are touched.
    if (reason == -6 && !init) {
        ConfirmModule::instance()->showPanel(
            t,
            [](const amf::Value&) {
                if (auto* pm = platform()) pm->accountRegist(std::nullopt);
                analytics("account_regist_begin");
            },
            [this](const amf::Value&) {
                // The player may have moved on while the dialog was open, so the cover is changed
                // only if it is still the current panel.
                if (UIMain::instance()->curPanel() == std::optional<std::string>(PanelCover::ID)) {
                    if (auto c = cover()) c->showPanel(false);
                    showLoginButtons();
                }
            });
        return;
    }
    platformInitLoginCode = 0;
    std::function<void()> ok;
    // An account that is already bound sends the player on to the matching login: -8 to the
    // account login, -9 to Facebook. Other codes leave ok empty and the dialog just closes.
    if (reason == -8)
        ok = [] {
            if (auto* pm = platform()) pm->loginByAccount();
            analytics("account_login_begin");
        };
    else if (reason == -9)
        ok = [] {
            if (auto* pm = platform()) pm->loginThridPlatform(2);
        };
    showConfirmPanel(t, ok);
    analytics(byLoginType(num(e, "loginType", -1), "guest_login_fail", "account_login_fail", "facebook_login_fail",
                          "login_fail"));
}

// The login buttons are left as they are; only the message is shown and the old zone token
// dropped.
void LoginModule::onPlatformRegistFail(const amf::Value& e) {
    if (loginMsg) loginMsg->zoneToken.clear();
    ConfirmModule::instance()->showPanel(registFailText(num(e, "reason")));
    analytics("account_regist_fail");
}

void LoginModule::onPlatformLogoutSuccess(const amf::Value&) { logout(false); }

void LoginModule::onClickCover(const MessagePtr&) { connectServer(); }

void LoginModule::onClickAccountLogin(const MessagePtr&) {
    if (auto* pm = platform()) pm->loginByAccount();
    analytics("account_login_begin");
}

void LoginModule::onClickVisitorsLogin(const MessagePtr&) {
    if (auto* pm = platform()) pm->loginByVisitor();
    analytics("guest_login_begin");
}

void LoginModule::onClickFacebookLogin(const MessagePtr&) {
    if (auto* pm = platform()) pm->loginThridPlatform(2);
    analytics("facebook_login_begin");
}

// Only asks the platform. The session itself ends when the platform answers and
// onPlatformLogoutSuccess() calls logout(false).
void LoginModule::onClickLogout(const MessagePtr&) {
    if (auto* pm = platform()) pm->logout();
}

// --- zone list

LoginModule::ZoneList LoginModule::zoneList() {
    auto& zm = ZoneManager::instance();
    ZoneList out;
    out.all = zm.readAllZones();
    auto servers = ServerContainer::instance();
    if (auto last = zm.readLastLoginZoneIds(); last && servers) {
        for (const auto& e : *last) {
            // The limit counts zones that were found, not ids read: if the second of three ids is
            // no longer on the server list, the first and third are shown.
            if (out.recent.size() >= 2) break;
            if (auto z = servers->readZoneData(e->id)) out.recent.push_back(z);
        }
    }
    std::string cur = zm.readCurrentZoneId();
    // If the current zone is not in the list, selected keeps its default.
    for (size_t i = 0; i < out.all.size(); ++i)
        if (out.all[i]->id == cur) {
            out.selected = static_cast<int32_t>(i);
            break;
        }
    return out;
}

void LoginModule::onClickSelectServer(const MessagePtr&) {
    ZoneList zones = zoneList();
    auto records = [](const std::vector<std::shared_ptr<ZoneData>>& list) {
        std::vector<ServerUiDataPtr> out;
        for (const auto& z : list) out.push_back(z->readUiData());
        return out;
    };
    auto ui = UIMain::instance();
    // The lists are filled in before the panel is shown, so it does not appear with the previous
    // ones.
    if (auto panel = std::dynamic_pointer_cast<PanelSelectServer>(ui->getPanel(PANEL_SELECT_SERVER))) {
        panel->setLastServer(records(zones.recent));
        panel->showSelectServer(records(zones.all), zones.selected);
    }
    ui->showPanel(PANEL_SELECT_SERVER);
}

void LoginModule::onClickSelectServerBack(const MessagePtr&) {
    UIMain::instance()->showPanel(PanelCover::ID);
    if (auto c = cover()) c->showPanel(true);
}

void LoginModule::onClickSelectServerItem(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<SelectServerEvent>(msg);
    // An event of another type or without a record is ignored, and nothing is saved.
    if (!e || !e->uiData) return;
    const std::string& id = e->uiData->id;
    auto servers = ServerContainer::instance();
    // The choice goes to ZoneManager first, since connectServer() is given no zone and asks the
    // same manager for the current one.
    ZoneManager::instance().writeLastLoginZoneId(id);
    if (auto zone = servers ? servers->readZoneData(id) : nullptr)
        if (auto c = cover()) c->curServer(zone->name);
    auto* pm = platform();
    // True means that the platform handles the change itself. The connect then waits for its next
    // login success, where the flag sends onLoginSuccess() straight to connectServer().
    if (pm && pm->changeZone(id)) {
        isServerSelected = true;
        return;
    }
    connectServer();
}

// --- the zone login

void LoginModule::doConnect(const std::shared_ptr<ZoneData>& zone) {
    GameMain::instance().link().connect(zone->ip, zone->port);
}

// Brings the link to the current zone by one of three ways: connect when it is down, change over
// when it leads to another address, or log in directly when it already stands. The first two reach
// onConnected() through the link's event.
void LoginModule::connectServer() {
    UIMain::instance()->showLoading();
    auto zone = currentZone();
    if (!zone) {
        UIMain::instance()->hideLoading();
        ConfirmModule::instance()->showPanel(text("NETWORK_CANNOT_CONNECT"));
        return;
    }
    auto& link = GameMain::instance().link();
    // Armed before the connect, so one limit covers both the connecting and the wait for the
    // zone's answer.
    armZoneLoginTimer();
    if (!link.isConnected()) {
        doConnect(zone);
        return;
    }
    // Address and port are both compared, as two zones may share a host and differ only by port.
    if (link.serverIP() != zone->ip || link.serverPort() != zone->port) {
        auto* pm = platform();
        if (pm && pm->changeZone(zone->id)) return;
        link.disconnect();
        doConnect(zone);
        return;
    }
    // The link is already up and will send no connect event, so the handler is called by hand.
    onConnected({net::EventType::Connect, "", 0});
}

// Dropping the earlier timer first keeps it to one at a time; a second attempt starts the full
// wait again.
void LoginModule::armZoneLoginTimer() {
    disarmZoneLoginTimer();
    zoneLoginPending_ = true;
    zoneLoginTimeout_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &LoginModule::onZoneLoginTimeout),
                                                                         ZONE_LOGIN_TIMEOUT_MS, true);
}

// The timer handle and the flag go together: onConnected() reads the flag to see whether a wait is
// already being timed.
void LoginModule::disarmZoneLoginTimer() {
    zoneLoginPending_ = false;
    zoneLoginTimeout_.reset();
}

void LoginModule::onZoneLoginTimeout() {
    // No answer in time: the wait ends with the network dialog, whose OK tries again.
    zoneLoginPending_ = false;
    Utility::debug(this, "zone login timed out");
    UIMain::instance()->hideLoading();
    auto& link = GameMain::instance().link();
    // Taken down so that the retry finds no connection and connects afresh, instead of sending on
    // the one that did not answer.
    link.disconnect();
    ConfirmModule::instance()->showPanel(
        text("NETWORK_CANNOT_CONNECT"),
        [this](const amf::Value&) {
            // The link's attempt counter starts again before the retry; the cancel answer resets
            // it too, without connecting.
            GameMain::instance().link().resetCounter();
            connectServer();
        },
        [](const amf::Value&) { GameMain::instance().link().resetCounter(); });
}

// Called for connects of the link's own as well as from connectServer(). Without a request, before
// the platform login or after a logout, there is nothing to send and the connection just stays
// open.
void LoginModule::onConnected(const net::SocketEvent&) {
    if (!loginMsg) return;
    // The stored request may be older than the player's last server choice, so the zone is filled
    // in again for each connect.
    if (auto z = currentZone()) {
        loginMsg->serviceId = z->zoneId;
        loginMsg->routeId = z->id;
    }
    loginMsg->langue = Constant::CLIENT_CURRENT_LANGUAGE;
    auto* pm = platform();
    if (pm && pm->isLogined()) {
        Utility::debug(this, "zone login: " + loginMsg->toString());
        // A connect that the link made by itself has not passed through connectServer(), so its
        // wait is not timed yet.
        if (!zoneLoginPending_) armZoneLoginTimer();
        GameMain::instance().link().sendMsg(loginMsg);
    } else {
        // Without a platform login no request goes out, so no answer will come to end the wait; it
        // is ended here.
        disarmZoneLoginTimer();
        UIMain::instance()->hideLoading();
    }
}

void LoginModule::onClosed(const net::SocketEvent&) {
    // Nothing else: the player stays where they are. The next message a feature sends is queued by the link,
    // which reconnects for it, and that connect logs in again silently (onConnected); when the link gives up,
    // onError's dialog offers the reconnect.
    Utility::debug(this, "link closed");
}

void LoginModule::onError(const net::SocketEvent&) {
    disarmZoneLoginTimer();
    UIMain::instance()->hideLoading();
    auto retry = [this](const amf::Value&) {
        UIMain::instance()->showLoading();
        GameMain::instance().link().resetCounter();
        connectServer();
    };
    auto reset = [](const amf::Value&) { GameMain::instance().link().resetCounter(); };
    // On the cover the dialog also gets a handler for declining, which resets the attempt counter.
    // On other panels only the retry is passed.
    if (UIMain::instance()->curPanel() == std::optional<std::string>(PanelCover::ID))
        ConfirmModule::instance()->showPanel(text("NETWORK_CANNOT_CONNECT"), retry, reset);
    else
        ConfirmModule::instance()->showPanel(text("NETWORK_CANNOT_CONNECT"), retry);
}

void LoginModule::onZoneLoginResponse(const std::shared_ptr<SZoneLoginResponse>& answer) {
    Utility::debug(this, answer->toString());
    // Whatever the answer says, it ends the waiting: the queue retry, the timeout, the queue
    // dialog and the loading display all go before the state is looked at.
    cancelQueueLogin();
    disarmZoneLoginTimer();
    ConfirmModule::instance()->hidePanel();
    UIMain::instance()->hideLoading();
    ZoneManager::instance().saveCurrentLoginZoneId();
    // Every answer hands the token the next connect sends; an empty one clears it.
    if (loginMsg) loginMsg->zoneToken = answer->zoneToken;
    auto* pm = platform();
    switch (answer->state) {
        case SZoneLoginResponse::SUCCESS: {
            // On "Rw_IOS" the zone server answers under another account id than the one the platform gave.
            const bool otherAccount = answer->loginId != (loginMsg ? loginMsg->loginId : std::string());
            // A success is accepted only for the account that asked. If the request is gone,
            // because of a logout in between, the answer belongs to no one and counts as wrong
            // too.
            if (!loginMsg || (otherAccount && Constant::CLIENT_CURRENT_PLATFORM != "Rw_IOS")) {
                ConfirmModule::instance()->showPanel(text("LOGIN_FAIL_WRONG_INFO"));
                if (pm) pm->zoneLoginResponse(false, answer);
            } else {
                // The game's own state is set up before the platform layer hears of the success.
                onZoneLoginSuccess(*answer);
                if (pm) pm->zoneLoginResponse(true, answer);
            }
            analytics("zone_login_success");
            break;
        }
        case SZoneLoginResponse::REFUSED_BY_SERVER:
            ConfirmModule::instance()->showPanel(text("LOGIN_FAIL_NOT_IN_WHITELIST"));
            analytics("zone_login_fail");
            break;
        case SZoneLoginResponse::VERIFY_FAIL:
            if (pm) {
                pm->zoneLoginResponse(false, answer);
                // The platform starts over after a failed verification; its finished event leads
                // back to startLogin().
                pm->init();
            }
            analytics("zone_login_fail");
            break;
        default:
            if (pm) pm->zoneLoginResponse(false, answer);
            Properties::instance().accountId.reset();
            analytics("zone_login_fail");
            break;
    }
}

// Handles both a first login and a silent reconnect. An answer without a user means that the
// account has no player in this zone yet, so the creation of one starts instead of the home
// screen.
void LoginModule::onZoneLoginSuccess(const SZoneLoginResponse& answer) {
    if (!answer.user) {
        LoginFeatureLink::get().createNewUser();
    } else {
        Properties::instance().accountId = answer.user->id;
        // The user model is filled before the features, timers and home screen, which come after
        // it in this order.
        UserManager::instance().initUserByMsg(*answer.user);
        auto& features = LoginFeatureLink::get();
        features.forestBosses(answer.forestBosses);
        features.artifactRank(answer.artifactRank);
        addEnergyTimer();
        features.restartTimers();
        // The first login opens the home screen. On a reconnect the player stays on the present
        // screen, and only the unanswered requests are dealt with.
        if (isFirstTimeLogin) {
            UserFeatureLink::get().showHome();
            UIMain::instance()->removeUIBackground();
        } else {
            reloginResend();
        }
    }
    // Cleared after the branch that reads it. From now on every connect counts as a reconnect,
    // until a platform login or logout() sets it again.
    isFirstTimeLogin = false;
    Utility::setServerTime(answer.serverTime);
    AnalyticsMangerShell::onProfileSignIn(answer.loginId);
}

// Sends what the link had queued and tells the fight and the registered features which message
// numbers went out, so they can decide what to repeat. No set at all stays distinct from an empty
// one: numbers 5 and 8 become a map with both set to true, while no set is passed on as nullopt.
void LoginModule::reloginResend() {
    std::optional<std::set<int32_t>> sent = GameMain::instance().link().flushMsgs();
    std::optional<std::map<int32_t, bool>> flushed;
    if (sent) {
        flushed.emplace();
        for (int32_t n : *sent) (*flushed)[n] = true;
    }
    FightModule::instance()->checkReconnected(flushed);
    auto list = resends();  // a resend may register another
    for (auto& [name, fn] : list)
        if (fn) fn(flushed);
}

// --- kick, queue, logout

void LoginModule::onZoneKickResponse(const std::shared_ptr<SZoneKickResponse>& kick) {
    UIMain::instance()->hideLoading();
    // An unknown code is only logged; the kick goes on like the others.
    if (kick->code < 0 || kick->code > 4) Utility::debug(this, "kick with an unknown code " + std::to_string(kick->code));
    std::string t = kickText(kick->code, kick->reason);
    logout(kick->code == SZoneKickResponse::CODE_SERVER_REBOOT);
    // Shown after logout(), which deletes all panels and clears the modules; a dialog opened
    // earlier would go with them.
    if (!t.empty()) ConfirmModule::instance()->showPanel(t);
}

// The zone is full for now. The player sees the place in the queue, the connection is given up,
// and a timer tries again after cycleTime. A new queue answer replaces the numbers and the timer.
void LoginModule::onZoneLoginQueueResponse(const std::shared_ptr<SZoneLoginQueueResponse>& q) {
    Utility::debug(this, q->toString());
    // The zone has answered, so the timeout must not fire later and cover the queue dialog with a
    // network error.
    disarmZoneLoginTimer();
    UIMain::instance()->hideLoading();
    loginQueueFrontAmount = q->frontAmount;
    loginQueueTimePerUser = q->timePerUser;
    loginQueueCycleTime = q->cycleTime;
    // A negative amount shows no dialog; the retry below does not depend on it.
    if (q->frontAmount >= 0) {
        ConfirmModule::instance()->showAutoConfirm(queueText(q->frontAmount, q->timePerUser), text("LOGIN_QUEUE_TIPS_TITLE"),
                                                   [this](const amf::Value&) { cancelQueueLogin(); }, nullptr,
                                                   text("UI_CANCEL_BTN_TXT"));
    }
    if (q->cycleTime > 0) {
        // Capped before the conversion, as the delay is a 32-bit int: 3.0e9 becomes 2000000000.
        // Without a positive cycleTime no retry is planned.
        int32_t delay = static_cast<int32_t>(std::min(q->cycleTime, 2.0e9));
        queueRetry_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &LoginModule::onQueueRetry), delay, true);
    }
    // The queue push ends this connection: what features queued is dropped with it, so the link has nothing to
    // reconnect for and only the retry above logs in again.
    auto& link = GameMain::instance().link();
    link.clearMsgQueue();
    link.disconnect();
}

void LoginModule::onQueueRetry() { connectServer(); }

// Dropping the owned handle is what stops the retry; with none pending this does nothing.
void LoginModule::cancelQueueLogin() { queueRetry_.reset(); }

void LoginModule::addEnergyTimer() { EnergyRegeneration::instance().start(); }

void LoginModule::refreshEnergyRecTime() { EnergyRegeneration::instance().refreshEnergyRecTime(); }

// Ends the session and puts the login back to its start. The link and timers stop first, then a
// running fight is left, the next screen is chosen, and last the modules are cleared and built
// again. With reloadRes the start screen comes up and the data is loaded again; without it the
// player returns to the cover.
void LoginModule::logout(bool reloadRes) {
    disarmZoneLoginTimer();
    cancelQueueLogin();
    Properties::instance().accountId.reset();
    auto& link = GameMain::instance().link();
    link.clearMsgQueue();
    link.disconnect();
    // With no request left, a connect that still arrives is ignored by onConnected().
    loginMsg = nullptr;
    isFirstTimeLogin = true;
    isServerSelected = false;
    if (BaseModule::hasModule<FightModule>()) {
        auto fight = FightModule::instance();
        if (fight->isFighting()) {
            // The callbacks are removed before the forced quit, so ending the fight does not
            // report a result to them.
            fight->cbWinLose(nullptr);
            fight->cbFightFinished(nullptr);
            fight->bSendAuthMsg(false);
            fight->onUIConfirmForceQuit();
            fight->onUIFightResultHide();
        }
    }
    auto ui = UIMain::instance();
    if (ui->curPanel() != std::optional<std::string>(PanelCover::ID)) ui->setCurPanel(std::nullopt);
    if (reloadRes) {
        // The platform's finished event must not start the login while data is reloading; it now
        // waits for a new startLogin().
        startLogined = false;
        ui->showPanel("PanelInit");
        // Put off through a timer, so the reload begins after this function has cleared and
        // rebuilt the modules.
        reload_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &LoginModule::onReloadTimer), 1);
    } else {
        UIHomeLink::get().showHomeBackground();
        if (auto c = cover()) c->showPanel(false);
        showPanleCover();
        // Here startLogined keeps its value, so if the login had been started, the platform's
        // finished event calls startLogin() again.
        if (auto* pm = platform()) pm->init();
    }
    EnergyRegeneration::instance().stop();
    LoginFeatureLink::get().removeTimers();
    EnergyRegeneration::instance().forgetLastTick();
    ui->hideGuide();
    ui->setGuideMode(false);
    if (auto l2d = GpuMain::layer2d()) l2d->removeChildren();
    ui->delAllPanel();
    // The modules are cleared before initModules() sets them up anew; that is when the network and
    // UI handlers are bound once more.
    BaseModule::clearAllModule();
    GameMain::instance().initModules();
    AnalyticsMangerShell::onProfileSignOff();
}

void LoginModule::onReloadTimer() {
    LoginReloadLink::get().reloadData();
}

}  // namespace vt
