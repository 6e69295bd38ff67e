/*
 * Connects the account forms to whatever platform layer has installed the two hooks. initNetwork
 * registers the message classes, and initUICallback binds each form event to a handler. Login and
 * registration confirmations go to the hooks, while the other handlers work directly on panels,
 * dialogs or the platform manager. The account digest is implemented here as well.
 */
#include "features/account/AccountModule.h"

#include "app/base/Constant.h"
#include "app/main/AnalyticsMangerShell.h"
#include "app/main/GameMain.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "features/account/AccountMessages.h"
#include "frame/ConfirmModule.h"
#include "platform/digest/Digest.h"
#include "screens/cover/IPanelCover.h"

namespace vt {

// The salt goes after the text; swapping the two would give a different digest, which the service
// would not match.
std::string AccountDigest::of(const std::string& text, const std::string& salt) {
    return digest::toHex(digest::md5(text + salt));
}

std::string AccountDigest::of(const std::string& text) { return of(text, Constant::ACCOUNT_MD5_SALT()); }

namespace {
// Created on first use. It returns a reference to the pointer itself so that resetForTests can
// replace the module.
std::shared_ptr<AccountModule>& slot() {
    static std::shared_ptr<AccountModule> s = std::make_shared<AccountModule>();
    return s;
}
}  // namespace

const std::shared_ptr<AccountModule>& AccountModule::instance() { return slot(); }

// Hooks set on the old module are not carried over, and anyone holding a copy of the old pointer
// keeps the old module.
void AccountModule::resetForTests() { slot() = std::make_shared<AccountModule>(); }

// Requests and replies are both registered, each under its own MSG_NUM, so a new message needs a
// line here.
void AccountModule::initNetwork() {
    registerMessageClass<CAccountLoginRequest>(CAccountLoginRequest::MSG_NUM);
    registerMessageClass<SAccountLoginResponse>(SAccountLoginResponse::MSG_NUM);
    registerMessageClass<CAccountRegistRequest>(CAccountRegistRequest::MSG_NUM);
    registerMessageClass<SAccountRegistResponse>(SAccountRegistResponse::MSG_NUM);
    registerMessageClass<CAccountBindingRequest>(CAccountBindingRequest::MSG_NUM);
    registerMessageClass<SAccountBindingResponse>(SAccountBindingResponse::MSG_NUM);
}

void AccountModule::initUICallback() {
    bindGameUI(EVENT_LOGIN, MessageFn(this, &AccountModule::onClickLoginConfirm));
    bindGameUI(EVENT_LOGIN_BACK, MessageFn(this, &AccountModule::onClickLoginBack));
    bindGameUI(EVENT_FORGET_PASSWORD, MessageFn(this, &AccountModule::onClickLoginForgetPassword));
    bindGameUI(EVENT_REGISTER, MessageFn(this, &AccountModule::onClickRegister));
    bindGameUI(EVENT_REGISTER_CANCEL, MessageFn(this, &AccountModule::onClickCancelReg));
    bindGameUI(EVENT_REGISTER_CONFIRM, MessageFn(this, &AccountModule::onClickConfirmReg));
}

// With no hook set, or with a message that is not a LoginEvent, the click is dropped without
// notice.
void AccountModule::onClickLoginConfirm(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<LoginEvent>(msg);
    if (e && loginConfirmFunction) loginConfirmFunction(e);
}

void AccountModule::onClickLoginBack(const MessagePtr&) {
    auto panel = std::dynamic_pointer_cast<IPanelCover>(UIMain::instance()->showPanel(IPanelCover::ID));
    // showPanel may not hand back a cover panel, so the panel is then looked up by its id; if that
    // fails too, nothing more happens.
    if (!panel) panel = std::dynamic_pointer_cast<IPanelCover>(UIMain::instance()->getPanel(IPanelCover::ID));
    if (panel) panel->showPanel(false);
}

void AccountModule::onClickLoginForgetPassword(const MessagePtr&) {
    ConfirmModule::instance()->showPanel(StringTableManager::instance().getValue("COMMON_CONTACT_CUSTOMER_SERVICE"));
}

// A message of another type still starts registration, only without an account name. The analytics
// event is sent even when there is no platform manager.
void AccountModule::onClickRegister(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<LoginEvent>(msg);
    if (auto pm = GameMain::instance().platformManager())
        pm->accountRegist(e ? std::optional<std::string>(e->account) : std::nullopt);
    AnalyticsMangerShell::onEvent("account_regist_begin");
}

void AccountModule::onClickCancelReg(const MessagePtr&) { UIMain::instance()->showPanel("PanelLogin"); }

// Unlike the login handler, this one tells the player when it cannot go on: without a hook or a
// RegisterEvent it shows the LOGIN_FAIL text.
void AccountModule::onClickConfirmReg(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<RegisterEvent>(msg);
    if (e && registConfirmFunction) {
        registConfirmFunction(e);
        return;
    }
    ConfirmModule::instance()->showPanel(StringTableManager::instance().getValue("LOGIN_FAIL"));
}

}  // namespace vt
