/*
 * Turns the user screens' events into server requests and the server's replies into changes of the
 * player record and the screens. The init methods register the record types, messages and event
 * handlers that the rest depends on. A click handler checks its input and sends a request without
 * touching the record; the matching reply handler then writes the server's values. Screens are
 * looked up again whenever they are needed, so a reply that arrives after a screen has gone finds
 * none and leaves it alone.
 */
#include "features/user/UserModule.h"

#include "app/main/GameMain.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/base/Properties.h"
#include "core/net/NetMessageHelper.h"
#include "display/text/UITextLayout.h"
#include "display/texture/TextureManager.h"
#include "display/texture/UITextFieldTextureManager.h"
#include "features/user/CreateUserEvent.h"
#include "features/user/IPanelCreateUser.h"
#include "features/user/IPanelUserInfo.h"
#include "features/user/UserChangeAvatarEvent.h"
#include "features/user/UserSystemLink.h"
#include "frame/ConfirmModule.h"
#include "model/tables/SensitiveWordManager.h"
#include "model/tables/UserContainer.h"
#include "model/user/ActionType.h"
#include "model/user/EnergyRegeneration.h"
#include "model/user/ModelLinks.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/wire/ModelTypes.h"
#include "model/wire/UserMessages.h"

namespace vt {

namespace {

// Gives null when the panel is missing or is of another type, so callers must test the result. The
// raw pointer does not keep the panel alive; use it at once and do not store it.
template <class Panel>
Panel* panelAs(const GpuDisplayBasePtr& p) {
    return dynamic_cast<Panel*>(p.get());
}

void showDialog(const std::string& text) { ConfirmModule::instance()->showPanel(text); }

}  // namespace

void UserModule::initDesignData() {
    // The login record and everything nested in it, the user design table and the model's other records.
    ModelTypes::registerAll();
}

// Requests and replies are both registered under their message numbers, but only the S messages,
// which come from the server, get handlers. A new message needs its class registered here, and a
// handler too if it arrives from the server.
void UserModule::initNetwork() {
    registerMessageClass<CUserCreateRequest>(CUserCreateRequest::MSG_NUM);
    registerMessageClass<SUserCreateResponse>(SUserCreateResponse::MSG_NUM);
    registerMessageClass<CUserChangeNameRequest>(CUserChangeNameRequest::MSG_NUM);
    registerMessageClass<SUserChangeNameResponse>(SUserChangeNameResponse::MSG_NUM);
    registerMessageClass<CUserChangeIconRequest>(CUserChangeIconRequest::MSG_NUM);
    registerMessageClass<SUserChangeIconResponse>(SUserChangeIconResponse::MSG_NUM);
    registerMessageClass<SConfirmShowResponse>(SConfirmShowResponse::MSG_NUM);
    addGameNetCallback(&UserModule::onUserCreatenResponse);
    addGameNetCallback(&UserModule::onUserChangeNameResponse);
    addGameNetCallback(&UserModule::onUserChangeIconResponse);
    addGameNetCallback<SConfirmShowResponse>(&UserModule::onConfirmShowResponse);
}

void UserModule::initUICallback() {
    bindGameUI(EVENT_RANDOM_NAME, MessageFn(this, &UserModule::onClickRandomName));
    bindGameUI(EVENT_CONFIRM_CREATE, MessageFn(this, &UserModule::onClickConfirmCreatUser));
    bindGameUI(EVENT_CHANGE_AVATAR, MessageFn(this, &UserModule::onClickChangeAvatar));
    bindGameUI(EVENT_CONFIRM_AVATAR, MessageFn(this, &UserModule::onClickConfirmChangeAvatar));
    bindGameUI(EVENT_SYSTEM_TAB, MessageFn(this, &UserModule::onClickSystemTab));
    bindGameUI(EVENT_LANGUAGE_TAB, MessageFn(this, &UserModule::onClickLanguageTab));
}

// --- screens

void UserModule::createNewUser() {
    auto panel = UIMain::instance()->showPanel(PANEL_CREATE_USER);
    // The nickname is filled in at once, while the animation waits for the textures. The loading
    // callback captures no panel pointer and asks for the panel again.
    if (auto* screen = panelAs<IPanelCreateUser>(panel)) screen->setNickName(UserManager::instance().readRandomName());
    TextureManager::instance().loadTextures(CREATE_USER_TEXTURES, TextureLoadedFn([](const TextureMapPtr&) {
        // The screen may have been replaced while its textures loaded.
        if (auto* screen = panelAs<IPanelCreateUser>(UIMain::instance()->cachedPanel(PANEL_CREATE_USER)))
            screen->showAni();
    }));
}

void UserModule::showPanel() {
    // The panel must be shown before it is filled, because fillUserInfo finds it through
    // cachedPanel.
    UIMain::instance()->showPanel(PANEL_USER_INFO, true);
    fillUserInfo();
}

// Copies the current player record to the information screen. It serves both the opening of the
// screen and a changed icon, and does nothing when there is no player or no such screen.
void UserModule::fillUserInfo() {
    auto user = UserManager::instance().user;
    auto* screen = panelAs<IPanelUserInfo>(UIMain::instance()->cachedPanel(PANEL_USER_INFO));
    if (!user || !screen) return;
    screen->setUserDetailInfo(user->readUserInfoUiData());
    auto table = UserContainer::current();
    // The rename price depends on how many changes the record counts; without a design table it is
    // shown as 0.
    screen->setChangeNickCost(table ? table->readChangNameCost(user->changeNameTime) : 0);
}

void UserModule::onClickRandomName(const MessagePtr&) {
    if (auto* screen = panelAs<IPanelCreateUser>(UIMain::instance()->cachedPanel(PANEL_CREATE_USER)))
        screen->setNickName(UserManager::instance().readRandomName());
}

void UserModule::onClickChangeAvatar(const MessagePtr&) {
    auto user = UserManager::instance().user;
    auto* screen = panelAs<IPanelUserInfo>(UIMain::instance()->cachedPanel(PANEL_USER_INFO));
    // The avatar list is read from the record at each click, so it reflects the heroes known at
    // that moment.
    if (user && screen) screen->showUserAvatarList(user->readHeroAvatarUiData());
}

void UserModule::onClickSystemTab(const MessagePtr&) {
    UserSystemLink::get().showSystemPanel();
}

void UserModule::onClickLanguageTab(const MessagePtr&) {
    UserSystemLink::get().showLanguagePanel();
}

// --- names

bool UserModule::fontDrawsAll(const std::string& name) {
    // The name is tested by UTF-16 units, not by characters. A character beyond the 16-bit range
    // becomes two units, as U+1F600 becomes D83D and DE00, and the name fails unless both have a
    // glyph. An empty name passes here and is left to nameAllowed.
    const auto& font = UITextFieldTextureManager::instance();
    for (char16_t unit : UITextLayout::toUtf16(name))
        if (!font.glyph(static_cast<int32_t>(unit))) return false;
    return true;
}

bool UserModule::nameAllowed(const std::string& name) {
    return !name.empty() && !SensitiveWordManager::instance().checkSensitiveWord(name);
}

void UserModule::onClickConfirmCreatUser(const MessagePtr& msg) {
    auto event = std::dynamic_pointer_cast<CreateUserEvent>(msg);
    // A message of another type gives an empty name, which passes the glyph test and is then
    // refused by nameAllowed, so no request goes out.
    const std::string name = event ? event->nickName : "";
    Utility::debug(this, "onClickConfirmCreatUser, " + name);
    // The glyph test comes first: a name the font cannot draw gets its own text even with a forbidden word.
    if (!fontDrawsAll(name)) {
        showDialog(StringTableManager::instance().CHANGE_NAME_ERROR_NOT_VALID_STR);
        return;
    }
    // The name field limits what is typed; the server has the last word on a name's length.
    if (!nameAllowed(name)) {
        showDialog(StringTableManager::instance().CHANGE_NAME_ERROR_NOT_VALID);
        return;
    }
    auto request = std::make_shared<CUserCreateRequest>();
    request->name = name;
    // The request names the reply number it expects; the player record is installed by
    // onUserCreatenResponse, not here.
    NetMessageHelper::sendMsg(request, {SUserCreateResponse::MSG_NUM});
}

// Only asks for the change. The record's name, change count and cash stay as they are until
// onUserChangeNameResponse gets a success.
void UserModule::onClickChangeName(const std::string& newName) {
    if (!nameAllowed(newName)) {
        showDialog(StringTableManager::instance().CHANGE_NAME_ERROR_NOT_VALID);
        return;
    }
    auto request = std::make_shared<CUserChangeNameRequest>();
    request->newName = newName;
    NetMessageHelper::sendMsg(request, {SUserChangeNameResponse::MSG_NUM});
}

// The chosen id goes to the server and the record keeps its old icon until the reply, so a refused
// change needs no undoing.
void UserModule::onClickConfirmChangeAvatar(const MessagePtr& msg) {
    auto event = std::dynamic_pointer_cast<UserChangeAvatarEvent>(msg);
    auto request = std::make_shared<CUserChangeIconRequest>();
    request->iconDataId = event ? event->avatarId : "";
    NetMessageHelper::sendMsg(request, {SUserChangeIconResponse::MSG_NUM});
}

// --- replies

void UserModule::onUserCreatenResponse(const std::shared_ptr<SUserCreateResponse>& reply) {
    auto platform = GameMain::instance().platformManager();
    if (reply->state != SUserCreateResponse::STATE_SUCCESS || !reply->user) {
        // A success without a player record cannot be installed: it counts as a refusal.
        Utility::debug(this, "onUserCreatenResponse fail, state:" + std::to_string(reply->state));
        // The platform is told of a refusal as well as of a success; it may be absent, so it is
        // tested both times.
        if (platform) platform->userCreateResponse(false, reply);
        return;
    }
    Utility::debug(this, "onUserCreatenResponse success, user:" + reply->user->toString());
    Properties::instance().accountId = reply->user->id;
    UserManager::instance().initUserByMsg(*reply->user);
    // The record is fetched only after initUserByMsg has installed it. The energy time comes
    // beside the player record in the reply, so it is set separately, and before the energy tick
    // starts below.
    auto user = UserManager::instance().user;
    user->energyRecTime = reply->regenEnergyTime;
    UserFeatureLink::get().showHome();
    // Restarting the tick leaves exactly one running.
    EnergyRegeneration::instance().start();
    ReportsLink::get().setPlayerLevel(user->level);
    ReportsLink::get().flush();
    if (platform) platform->userCreateResponse(true, reply);
}

void UserModule::onUserChangeNameResponse(const std::shared_ptr<SUserChangeNameResponse>& reply) {
    auto user = UserManager::instance().user;
    // A refusal shows its dialog even when there is no player record; a success without one is
    // dropped.
    if (reply->status != SUserChangeNameResponse::SUCCESS) {
        showDialog(StringTableManager::instance().CHANGE_NAME_FAIL);
        return;
    }
    if (!user) return;
    // All three values are taken from the reply as they stand, not worked out here. If the reply
    // gives 950 as userCash, the cash is set to 950, whatever price the screen showed.
    user->name = reply->newName;
    user->changeNameTime = reply->usedChangeTime;
    user->setCash(reply->userCash, std::string(ActionType::CHANGE_NAME));
}

void UserModule::onUserChangeIconResponse(const std::shared_ptr<SUserChangeIconResponse>& reply) {
    auto user = UserManager::instance().user;
    // A refused icon change is ignored without a dialog, unlike a refused rename.
    if (!user || reply->status != SUserChangeIconResponse::SUCCESS) return;
    user->userIcon = reply->icon;
    // The screen is filled from the record, so the icon must be stored first; if the screen has
    // been closed, only the record changes.
    fillUserInfo();
}

void UserModule::onConfirmShowResponse(const std::shared_ptr<SConfirmShowResponse>& push) {
    // This runs for every such push, even one without tips, which ends here with no dialog. A
    // missing title becomes an empty one.
    NetMessageHelper::removeAllCallback();
    if (!push->tips) return;
    ConfirmModule::instance()->showPanel(*push->tips, nullptr, nullptr, push->title.value_or(""));
}

}  // namespace vt
