/*
 * Drives the settings screen: it answers the screen's events, changes the user's options and
 * reports them to the server, and takes account binding from the form to the platform and back.
 * initUICallback connects the buttons and, through subscribePlatform, the platform's bind results.
 * The screen is looked up in the UI's panel cache at each use and may be absent, so option changes
 * and bind results are handled without it too. onClickBindBtn only passes the typed data on; the
 * outcome comes back as an event to onBindSuccess or onBindFail.
 */
#include "features/system/SystemModule.h"

#include <regex>

#include "app/main/FrameworkModule.h"
#include "app/main/GameMain.h"
#include "app/main/IPlatformManager.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "features/system/ISystemPanel.h"
#include "features/system/SystemEvents.h"
#include "features/system/SystemFeatureLink.h"
#include "features/system/giftkey/GiftKeyModule.h"
#include "features/system/ui/SystemEventNames.h"
#include "features/system/ui/bind/PanelBindAccount.h"
#include "frame/ConfirmModule.h"
#include "model/tables/ProjectSettingContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/wire/UserMessages.h"

namespace vt {

namespace {

// Length in UTF-16 units of a UTF-8 text: characters beyond the basic plane count twice.
size_t utf16Units(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) {
        // Continuation bytes are skipped, so each character counts once, at its lead byte.
        if ((c & 0xC0) == 0x80) continue;
        // A lead byte from 0xF0 up opens a four-byte character, which UTF-16 stores as a surrogate
        // pair: a two-byte "é" adds 1, a four-byte emoji adds 2.
        n += c >= 0xF0 ? 2 : 1;
    }
    return n;
}

}  // namespace

void SystemModule::initDesignData() {
    ProjectSettingContainer::registerClassAliases();
}

void SystemModule::initNetwork() {
    registerMessageClass<CUserOptionRequest>(CUserOptionRequest::MSG_NUM);
    // Its answer carries nothing and is not waited for: no handler.
    registerMessageClass<SUserOptionResponse>(SUserOptionResponse::MSG_NUM);
}

void SystemModule::initUICallback() {
    auto on = [this](const char* name, std::function<void(const MessagePtr&)> fn) {
        bindGameUI(name, MessageFn([fn](const MessagePtr& m) { fn(m); }));
    };
    // A message that is not a SystemSwitchEvent counts as a request to switch on.
    auto asked = [](const MessagePtr& m) {
        auto e = std::dynamic_pointer_cast<SystemSwitchEvent>(m);
        return e ? e->onOrOff : true;
    };
    on(SystemEventNames::USER_INFO_BTN, [](const MessagePtr&) { SystemFeatureLink::get().showUserPanel(); });
    on(SystemEventNames::MUSIC_SWITCH, [this, asked](const MessagePtr& m) { switchMusic(asked(m)); });
    on(SystemEventNames::SOUND_SWITCH, [this, asked](const MessagePtr& m) { switchSound(asked(m)); });
    on(SystemEventNames::STORYLINE_SWITCH, [this, asked](const MessagePtr& m) { switchStoryPlay(asked(m)); });
    on(SystemEventNames::ACCOUNT_BTN, [](const MessagePtr&) {
        if (auto pm = GameMain::instance().platformManager()) pm->showPlatformCenterView();
    });
    on(SystemEventNames::GIFTKEY_BTN, [](const MessagePtr&) { GiftKeyModule::instance()->showPanel(); });
    on(SystemEventNames::RESIGN_BTN, [](const MessagePtr&) {
        // The platform answers with its logout event, on which the login module shows the cover.
        if (auto pm = GameMain::instance().platformManager()) pm->logout();
    });
    on(SystemEventNames::BIND_ACCOUNT, [this](const MessagePtr&) { onClickSystemBindBtn(); });
    on(SystemEventNames::BIND_ACCOUNT_BTN, [this](const MessagePtr& m) {
        // A message of another type becomes an empty form, which checkBindInfo refuses for its
        // empty password, so the player still gets an answer.
        auto e = std::dynamic_pointer_cast<BindAccountEvent>(m);
        onClickBindBtn(e ? *e : BindAccountEvent(SystemEventNames::BIND_ACCOUNT_BTN));
    });
    on(SystemEventNames::BIND_ACCOUNT_CANCEL_BTN, [this](const MessagePtr&) { onClickCancel(); });
    subscribePlatform();
}

void SystemModule::subscribePlatform() {
    auto pm = GameMain::instance().platformManager();
    if (!pm) {
        // Binding calls still reach the platform layer once there is one, but no result would be shown.
        Utility::debug(this, "PlatformBindAccountEvent Class not found! no platform manager");
        return;
    }
    // The platform's listeners hold the module weakly: they do not keep it alive, and a result
    // that arrives after it is gone is dropped.
    std::weak_ptr<SystemModule> self = std::static_pointer_cast<SystemModule>(instance());
    pm->addEventListener(IPlatformManager::EVENT_BIND_ACCOUNT_SUCCESS, [self](const amf::Value&) {
        if (auto m = self.lock()) m->onBindSuccess();
    });
    pm->addEventListener(IPlatformManager::EVENT_BIND_ACCOUNT_FAIL, [self](const amf::Value& e) {
        auto m = self.lock();
        if (!m) return;
        // Stands when the event has no numeric reason, so a failure is always reported with some
        // text.
        int32_t reason = IPlatformManager::BIND_REASON_OTHER_ERROR;
        if (const auto& r = e.get("reason"); r.isNumber()) reason = r.toInt();
        m->onBindFail(reason);
    });
}

// Null both when no panel is cached and when the cached one is not an ISystemPanel. The pointer
// does not own the panel, so callers use it at once and do not keep it.
ISystemPanel* SystemModule::systemPanel() const {
    return dynamic_cast<ISystemPanel*>(UIMain::instance()->cachedPanel(PANEL_SYSTEM).get());
}

void SystemModule::showPanel() {
    // Shown again while it is already the current panel, the root answers nothing: the cached one is set.
    UIMain::instance()->showPanel(PANEL_SYSTEM, true);
    auto* screen = systemPanel();
    if (!screen) return;
    // Without a user the three switches are left as they stand; the button visibilities below are
    // set either way.
    if (auto u = UserManager::instance().user) {
        screen->musicOnOrOff(u->option->musicEnabled());
        screen->soundOnOrOff(u->option->soundEnabled());
        screen->storylineOnOrOff(u->option->storyPlay());
    }
    auto pm = GameMain::instance().platformManager();
    screen->accountBtnIsVisible(pm && pm->showSystemAccountButton());
    screen->giftKeyBtnIsVisible(!ProjectSettingContainer::instance()->giftKeyDisable);
    screen->bindAccountIsVisible(!SystemFeatureLink::get().isBind());
}

void SystemModule::showLanguagePanel() { UIMain::instance()->showPanel(PANEL_LANGUAGE, true); }

void SystemModule::switchMusic(bool on) { switchOption(&UserOption::setMusicEnabled, on, &ISystemPanel::musicOnOrOff); }
void SystemModule::switchSound(bool on) { switchOption(&UserOption::setSoundEnabled, on, &ISystemPanel::soundOnOrOff); }
void SystemModule::switchStoryPlay(bool on) {
    switchOption(&UserOption::setStoryPlay, on, &ISystemPanel::storylineOnOrOff);
}

// Shared by the three switches, which differ only in the setter and the screen method passed in.
// The screen is updated first, even when there is no user; without one, nothing is stored or sent.
void SystemModule::switchOption(void (UserOption::*set)(bool), bool on, void (ISystemPanel::*show)(bool)) {
    if (auto* screen = systemPanel()) (screen->*show)(on);
    auto u = UserManager::instance().user;
    if (!u) return;
    (u->option.get()->*set)(on);
    // Built after the setter has run, so that the request carries the new state.
    auto msg = std::make_shared<CUserOptionRequest>();
    msg->option = u->option->readMsg();
    NetMessageHelper::sendMsg(msg);
}

// Offers a choice only when the platform lists at least one login platform. With no manager, no
// list or an empty list, the player goes straight to the binding form.
void SystemModule::onClickSystemBindBtn() {
    auto pm = GameMain::instance().platformManager();
    auto platforms = pm ? pm->supportLoginThridPlatform() : std::nullopt;
    // Captures nothing, so the chooser can keep it and run it later whatever has become of this
    // module.
    auto toForm = [] {
        UIMain::instance()->showPanel(PANEL_SYSTEM);
        if (auto* screen = dynamic_cast<ISystemPanel*>(UIMain::instance()->cachedPanel(PANEL_SYSTEM).get()))
            screen->showBindAccount();
    };
    if (!platforms || platforms->empty()) {
        toForm();
        return;
    }
    UIMain::instance()->showMode(PANEL_BIND_ACCOUNT);
    auto chooser = std::dynamic_pointer_cast<PanelBindAccount>(UIMain::instance()->cachedPanel(PANEL_BIND_ACCOUNT));
    if (!chooser) return;
    // Whatever ids the platform lists, the external choice is the one platform the game knows.
    chooser->setCbBindFacebook(Fn<void()>([] {
        // The manager is looked up again at the click, not held from the time the chooser opened.
        if (auto p = GameMain::instance().platformManager()) p->bindThridPlatform(PLATFORM_TYPE_FACEBOOK);
    }));
    chooser->setCbBindNewAccount(Fn<void()>(toForm));
}

// Leaves the binding form. A returnPanel other than the default leads to PANEL_INPOUR and the
// settings screen is not touched; otherwise the binding group is refreshed before the information
// view returns, as the bound flag may just have changed.
void SystemModule::showSystemPanel() {
    if (returnPanel != DEFAULT_SYSTEMPANEL) {
        UIMain::instance()->returnPanel(PANEL_INPOUR);
        return;
    }
    if (auto* screen = systemPanel()) {
        screen->bindAccountIsVisible(!SystemFeatureLink::get().isBind());
        screen->showSystemInfo();
    }
}

// Lengths are in UTF-16 units with both limits included: 6 to 18 for the password, 1 to 199 for
// the email. Nine four-byte emoji make 18 units and pass; a tenth makes 20 and fails.
bool SystemModule::checkBindInfo(const std::string& email, const std::string& password, const std::string& confirmPassword) {
    if (password != confirmPassword) return false;
    const size_t pw = utf16Units(password);
    if (pw < 6 || pw > 18) return false;
    const size_t em = utf16Units(email);
    if (em < 1 || em > 199) return false;
    // Only this stretch is examined; what stands before or after it is not.
    static const std::regex pattern(R"(\w@\w+([-.]\w+)*\.\w+)");
    return std::regex_search(email, pattern);
}

void SystemModule::onClickBindBtn(const BindAccountEvent& e) {
    const auto& t = StringTableManager::instance();
    // An account already bound gets the same text as a form that fails the check, and in both
    // cases the platform is not called.
    if (!checkBindInfo(e.email, e.password, e.confirmPassword) || SystemFeatureLink::get().isBind()) {
        ConfirmModule::instance()->showPanel(t.BIND_ACCOUNT_FAIL_WRONG_ACCOUNT);
        return;
    }
    if (auto pm = GameMain::instance().platformManager()) pm->bindAccount(e.email, e.password);
}

std::string SystemModule::bindFailText(int32_t reason) {
    const auto& t = StringTableManager::instance();
    switch (reason) {
        case IPlatformManager::BIND_REASON_WRONG_PASSWD: return t.BIND_ACCOUNT_FAIL_WRONG_PASSWD;
        case IPlatformManager::BIND_REASON_WRONG_ACCOUNT: return t.BIND_ACCOUNT_FAIL_WRONG_ACCOUNT;
        case IPlatformManager::BIND_REASON_VERIFY_FAIL: return t.BIND_ACCOUNT_FAIL_VERIFY;
        // Both reasons share one text; any code not listed here falls to the general one.
        case IPlatformManager::BIND_REASON_ACCOUNT_EXIST:
        case IPlatformManager::BIND_REASON_ACCOUNT_BIND_ALREADY: return t.BIND_ACCOUNT_FAIL_ACCOUNT_EXIST;
        default: return t.BIND_ACCOUNT_FAIL_DEFAULT;
    }
}

// The flag is set first because showSystemPanel asks isBind to decide whether the binding group is
// still shown.
void SystemModule::onBindSuccess() {
    SystemFeatureLink::get().setBind(true);
    ConfirmModule::instance()->showPanel(StringTableManager::instance().BIND_ACCOUNT_SUCCESS);
    showSystemPanel();
}

// Only shows the text: the bound flag and the panel behind it are not changed here.
void SystemModule::onBindFail(int32_t reason) { ConfirmModule::instance()->showPanel(bindFailText(reason)); }

}  // namespace vt
