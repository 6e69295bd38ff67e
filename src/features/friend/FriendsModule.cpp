/*
 * Turns button events of the friends screen into requests and writes the server's replies into the
 * player's FriendsList, from which the screen is redrawn. A request changes no relation locally:
 * the record changes when a reply arrives, and refreshView then draws the view that _showType
 * names. The duel is a chain of callbacks: onFightClick stores the friend, cbTacticalStartFight
 * asks for the battle, onCompetition starts it, onFightFinished reports its end, and
 * onCompetitionFinish or a refusing SFriendCode decides what onWinLoseAniFinished shows. That
 * chain shares competitionId, rivalTactical, _bLastWin and the held finish request.
 */
#include "features/friend/FriendsModule.h"
// Modules live until the process ends (BaseModule keeps retired ones), so the callbacks handed to the
// formation, the battle and the result screen hold the module by plain pointer.

#include <algorithm>

#include "app/base/LocaleText.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "battle/flow/RivalFight.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "features/friend/FriendEvents.h"
#include "features/friend/IPanelFriend.h"
#include "frame/ConfirmModule.h"
#include "frame/FormationLink.h"
#include "model/tables/FriendsContainer.h"
#include "model/user/User.h"
#include "platform/runtime/Clock.h"

namespace vt {

namespace {

std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

// Gives null for a null message or one of another type, so the click handlers test the result
// before reading a row from it.
template <class T>
std::shared_ptr<T> as(const MessagePtr& msg) {
    return std::dynamic_pointer_cast<T>(msg);
}

// The second argument lists the numbers of the replies that may answer the request; a request that
// can be refused by code names SFriendCode among them.
void send(const NetMessagePtr& msg, std::vector<int32_t> expected) { NetMessageHelper::sendMsg(msg, expected); }

}  // namespace

// Turns a result code into a text key. Null is returned for APPLY_IS_SEND alone, which has no text
// because onFriendCode marks the search row instead; a caller must deal with that code before
// using the key as a string.
const char* SFriendCode::textKey(int32_t code) {
    switch (code) {
        case APPLY_IS_SEND: return nullptr;
        case STATUS_SELF_FULL: return "FRIEND_STATUS_SELF_FULL";
        case STATUS_DEST_FULL: return "FRIEND_STATUS_DEST_FULL";
        case STATUS_APPLY_NOT_EXIST: return "FRIEND_STATUS_APPLY_NOT_EXIST";
        case STATUS_USER_NOT_EXIST: return "FRIEND_STATUS_USER_NOT_EXIST";
        case STATUS_ADD_FRIEND_IS_SELF: return "FRIEND_STATUS_ADD_FRIEND_IS_SELF";
        case STATUS_ADD_FRIEND_IS_ALREADY: return "FRIEND_STATUS_ADD_FRIEND_IS_ALREADY";
        case STATUS_ADD_FRIENDlIST__ALREADY: return "FRIEND_STATUS_ADD_FRIENDlIST__ALREADY";
        case USER_NOT_CACHE: return "FRIEND_USER_NOT_CACHE";
        case FRIEND_COMPETITION_RIVAL: return "FRIEND_COMPETITION_RIVAL";
        case FRIEND_COMPETITION_FRINED_TACTICAL_ERROR: return "FRIEND_COMPETITION_FIREND_TACTICAL_ERROR";
        default: return "UNKNOWN_ERROR";
    }
}

// Null means that nothing is shown to the player: onSendEnergy writes such a result to the debug
// log. A new result code therefore stays silent until it gets a case here.
const char* SFriendsSendOutEnergyResponse::textKey(int32_t result) {
    switch (result) {
        case TARGET_USER_NOT_EXIST: return "FRIEND_TARGET_USER_NOT_EXIST";
        case TARGET_IS_NOT_FRIENDS: return "FRIEND_TARGET_IS_NOT_FRIENDS";
        case MAX_TIMES_LIMIT: return "FRIEND_MAX_TIMES_LIMIT";
        case ALREADY_SEND: return "FRIEND_ALREADY_SEND";
        default: return nullptr;
    }
}

void FriendsModule::initDesignData() { FriendsContainer::registerTypes(); }

// Requests and replies are both registered by number, and a reply also needs a callback below to
// reach this module. A new reply takes both entries.
void FriendsModule::initNetwork() {
    registerMessageClass<CFriendAddRequest>(CFriendAddRequest::MSG_NUM);
    registerMessageClass<CFriendRemoveRequest>(CFriendRemoveRequest::MSG_NUM);
    registerMessageClass<CFriendAgreeApplyRequest>(CFriendAgreeApplyRequest::MSG_NUM);
    registerMessageClass<CFriendRefuseApplyRequest>(CFriendRefuseApplyRequest::MSG_NUM);
    registerMessageClass<CFriendListRequest>(CFriendListRequest::MSG_NUM);
    registerMessageClass<SFriendListResponse>(SFriendListResponse::MSG_NUM);
    registerMessageClass<SFriendCode>(SFriendCode::MSG_NUM);
    registerMessageClass<CFriendsSendOutEnergy>(CFriendsSendOutEnergy::MSG_NUM);
    registerMessageClass<SFriendsSendOutEnergyResponse>(SFriendsSendOutEnergyResponse::MSG_NUM);
    registerMessageClass<CFriendsGetEnergy>(CFriendsGetEnergy::MSG_NUM);
    registerMessageClass<SFriendsGetEnergyResponse>(SFriendsGetEnergyResponse::MSG_NUM);
    registerMessageClass<SFriendsReceiveEnergy>(SFriendsReceiveEnergy::MSG_NUM);
    registerMessageClass<CFriendSearchRequest>(CFriendSearchRequest::MSG_NUM);
    registerMessageClass<SFriendSearchResponse>(SFriendSearchResponse::MSG_NUM);
    registerMessageClass<CFriendCompetitionRequest>(CFriendCompetitionRequest::MSG_NUM);
    registerMessageClass<SFriendCompetitionResponse>(SFriendCompetitionResponse::MSG_NUM);
    registerMessageClass<CFriendCompetitionFightFinishRequest>(CFriendCompetitionFightFinishRequest::MSG_NUM);
    registerMessageClass<SFriendCompetitionFightFinishResponse>(SFriendCompetitionFightFinishResponse::MSG_NUM);
    // These are records carried inside replies, not messages of their own, so they get a class but
    // no callback; the search reply, for one, holds a list of DFriendInfo.
    registerMessageClass<DFriendInfo>(2017001);
    registerMessageClass<DFriendsListInfo>(2017002);
    addGameNetCallback<SFriendListResponse>(&FriendsModule::onFriendList);
    addGameNetCallback<SFriendCode>(&FriendsModule::onFriendCode);
    addGameNetCallback<SFriendsSendOutEnergyResponse>(&FriendsModule::onSendEnergy);
    addGameNetCallback<SFriendsGetEnergyResponse>(&FriendsModule::onGetEnergy);
    addGameNetCallback<SFriendsReceiveEnergy>(&FriendsModule::onReceiveEnergy);
    addGameNetCallback<SFriendSearchResponse>(&FriendsModule::onSearch);
    addGameNetCallback<SFriendCompetitionResponse>(&FriendsModule::onCompetition);
    addGameNetCallback<SFriendCompetitionFightFinishResponse>(&FriendsModule::onCompetitionFinish);
}

// The add-friend button and the automatic search button share onAutoSearch, so both count against
// the same search interval.
void FriendsModule::initUICallback() {
    bindGameUI(IPanelFriend::EVENT_PANEL_FRIEND_TAB_MYFRIEND_CLICK, MessageFn(this, &FriendsModule::onTabMyFriend));
    bindGameUI(IPanelFriend::EVENT_PANEL_FRIEND_TAB_APPLY_CLICK, MessageFn(this, &FriendsModule::onTabApply));
    bindGameUI(IPanelFriend::EVENT_PANEL_FRIEND_ADDFRIEND_BTN_CLICK, MessageFn(this, &FriendsModule::onAutoSearch));
    bindGameUI(IPanelFriend::EVENT_PANEL_FRIEND_SEARCH_BTN_CLICK, MessageFn(this, &FriendsModule::onSearchClick));
    bindGameUI(IPanelFriend::EVENT_PANEL_FRIEND_AUTO_SEARCH_BTN_CLICK, MessageFn(this, &FriendsModule::onAutoSearch));
    bindGameUI(IPanelFriend::EVENT_PANEL_FRIEND_DEL_BTN_CLICK, MessageFn(this, &FriendsModule::onDelClick));
    bindGameUI(IPanelFriend::EVENT_PANEL_FRIEND_ADD_BTN_CLICK, MessageFn(this, &FriendsModule::onAddClick));
    bindGameUI(IPanelFriend::EVENT_PANEL_FRIEND_PASS_APPLY_CLICK, MessageFn(this, &FriendsModule::onPassApply));
    bindGameUI(IPanelFriend::EVENT_PANEL_FRIEND_REFUSE_APPLY_CLICK, MessageFn(this, &FriendsModule::onRefuseApply));
    bindGameUI(IPanelFriend::EVENT_PANEL_FRIEND_REFUSE_ALL_APPLY_CLICK, MessageFn(this, &FriendsModule::onRefuseAll));
    bindGameUI(IPanelFriend::EVENT_PANEL_FRIEND_SEND_ENERGY_BTN_CLICK,
               MessageFn(this, &FriendsModule::onSendEnergyClick));
    bindGameUI(IPanelFriend::EVENT_PANEL_FRIEND_FIGHT_BTN_CLICK, MessageFn(this, &FriendsModule::onFightClick));
}

// The shared pointer ends with this call, so the raw pointer is good only while UIMain keeps the
// panel. Handlers fetch it anew each time and test it for null, which also covers a panel that is
// not an IPanelFriend.
IPanelFriend* FriendsModule::panel() const {
    auto p = UIMain::instance()->getPanel(IPanelFriend::ID);
    return dynamic_cast<IPanelFriend*>(p.get());
}

void FriendsModule::showError(const std::string& t) {
    if (!t.empty()) ConfirmModule::instance()->showPanel(t);
}

// --- the screen

void FriendsModule::showPanel() {
    UIMain::instance()->showPanel(IPanelFriend::ID, true);
    // The view and the opening flag are set before the request goes out, because refreshView reads
    // them when the list reply arrives. The reply, not this method, fills the screen.
    _showType = FRIENDS_TYPE;
    isClickShow = true;
    auto req = std::make_shared<CFriendListRequest>();
    req->panelType = SFriendListResponse::FRIEND_TYPE;
    send(req, {SFriendListResponse::MSG_NUM});
}

// A missing user or a list not yet received counts as no applications, so the tips can be
// refreshed at any time.
bool FriendsModule::friendsApplyisVisible() const {
    const auto& u = user();
    return u && u->friendsList && !u->friendsList->applys.empty();
}

// One answer drives both red dots, the home button's and the applications tab's, so they cannot
// disagree. The home dot is set even when there is no panel.
void FriendsModule::refreshFriendsTips() {
    const bool visible = friendsApplyisVisible();
    FriendsFeatureLink::get().setHomeTipsVisible(HOME_TIPS_KEY, visible);
    if (auto* p = panel()) p->setApplyTipsVisible(visible);
}

// The first difference decides, in the order of the tests. A friend already given energy goes
// behind one who was not, even if the first is online and the second is not.
int FriendsModule::compareFriends(const FriendUiData& a, const FriendUiData& b) {
    if (a.isSendEnergy != b.isSendEnergy) return a.isSendEnergy ? 1 : -1;
    if (a.isOnLine != b.isOnLine) return a.isOnLine ? -1 : 1;
    // Both friends have the same online state here. Two online friends compare as 0 and 0, so
    // their loginDay is ignored; two offline ones with 1 and 5 days put the 1 first.
    const int32_t da = a.isOnLine ? 0 : a.loginDay, db = b.isOnLine ? 0 : b.loginDay;
    if (da != db) return da < db ? -1 : 1;
    // Level 0 means unranked and goes last, though it is the smallest number: levels 3, 0 and 1
    // are ordered 1, 3, 0.
    if (a.pvpLevel != b.pvpLevel) {
        if (a.pvpLevel == 0) return 1;
        if (b.pvpLevel == 0) return -1;
        return a.pvpLevel < b.pvpLevel ? -1 : 1;
    }
    // The tag breaks the remaining ties, so equal friends keep the same order from one redraw to
    // the next.
    return LocaleText::compare(a.id, b.id);
}

// Draws the view named by _showType from the player's record, so the record must be updated before
// the call.
void FriendsModule::refreshView() {
    const auto& u = user();
    if (!u || !u->friendsList) return;
    const auto& list = *u->friendsList;
    // The switch to the add-friend view happens on the first refresh after showPanel only. The
    // flag is cleared first, so a later click on the friends tab shows the empty list instead of
    // sending the player away again.
    if (isClickShow) {
        isClickShow = false;
        if (_showType == FRIENDS_TYPE && list.friends.empty()) _showType = ADD_FRIENDS_TYPE;
    }
    auto* p = panel();
    if (!p) return;
    // Without a limits record, the maximum shown is 0.
    auto limits = FriendsContainer::instance()->readInteractData();
    if (_showType == FRIENDS_TYPE) {
        std::vector<FriendUiDataPtr> rows;
        for (const auto& f : list.friends) {
            if (!f) continue;
            // The record of a friend does not say whether it was given energy; that comes from
            // finding its tag in energySendOut, to which onSendEnergy adds.
            const bool gifted = std::count(list.energySendOut.begin(), list.energySendOut.end(), f->gamerTag) > 0;
            rows.push_back(f->readFriendUiData(gifted));
        }
        // Null entries were skipped above, so the comparison can dereference every row. The sort
        // works on the rows and leaves the order in the player's record as it is.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return compareFriends(*a, *b) < 0; });
        p->initFriendData(rows);
        p->friendMaxNum(limits ? limits->friendsMax : 0);
    } else if (_showType == APPLY_TYPE) {
        std::vector<FriendUiDataPtr> rows;
        for (const auto& f : list.applys)
            if (f) rows.push_back(f->readFriendUiData());
        p->initFriendApplyData(rows);
        p->applyListMaxNum(limits ? limits->applyMax : 0);
    } else if (_showType == ADD_FRIENDS_TYPE) {
        // This view has no rows in the record: it is cleared for results and starts an automatic
        // search, which falls under the search interval like a click.
        p->showSearchFriends();
        search(std::nullopt);
    }
}

void FriendsModule::onTabMyFriend(const MessagePtr&) {
    _showType = FRIENDS_TYPE;
    refreshView();
}

void FriendsModule::onTabApply(const MessagePtr&) {
    _showType = APPLY_TYPE;
    refreshView();
}

// --- replies

void FriendsModule::onFriendList(const std::shared_ptr<SFriendListResponse>& msg) {
    const auto& u = user();
    if (!u) return;
    if (!u->friendsList) u->friendsList = std::make_shared<FriendsList>();
    u->friendsList->initByMsg(*msg);
    // The server also pushes the list when another player applies. Away from the friends screen such a list
    // changes the record and the tips only: drawing it would build the screen, and the add-friend view would
    // start a search (a spinner, or the too-fast text) on whatever screen shows. The screen opens on a new list.
    const bool onScreen = UIMain::instance()->newPanelID() == std::optional<std::string>(IPanelFriend::ID);
    // The panel type of the reply says who asked: a friend list redraws the friends screen if it
    // is showing, a bonus list goes to the reward panel.
    if (msg->panelType == SFriendListResponse::FRIEND_TYPE && onScreen) refreshView();
    else if (msg->panelType == SFriendListResponse::BONUS_TYPE) FriendsFeatureLink::get().updateFriendsBonusPanel();
    // Runs for each panel type, as any list may bring or remove applications.
    refreshFriendsTips();
}

// Answers several kinds of request. While a duel finish is held, a code of any value is taken as
// its refusal and ends the battle; the code's text is still shown afterwards.
void FriendsModule::onFriendCode(const std::shared_ptr<SFriendCode>& msg) {
    if (_msgCFightFinish.held()) {
        // A refused finish leaves a battle without a close button that no verdict would end: it ends as a
        // loss, and the duel, which grants nothing, keeps nothing to send again.
        _msgCFightFinish.settle();
        // onWinLoseAniFinished reads this flag, so it is cleared before the motion starts.
        _bLastWin = false;
        if (auto fight = FightModule::instance(); fight->isFighting()) fight->playWinLoseAni(false, 0);
    }
    if (msg->code == SFriendCode::APPLY_IS_SEND) {
        // The row carries just the tag and the added mark: the tag tells the panel which search
        // result to change.
        auto row = std::make_shared<AddFriendUiData>();
        row->id = msg->addGamerTag;
        row->isAdd = true;
        if (auto* p = panel()) p->refreshAddData(row);
        return;
    }
    // The key cannot be null here, because the one code without a key returned above. Without that
    // return, building a std::string from it would be undefined behaviour.
    const char* key = SFriendCode::textKey(msg->code);
    if (std::string(key) == "UNKNOWN_ERROR") Utility::debug(this, "friend result code " + std::to_string(msg->code));
    showError(text(key));
}

// --- search

void FriendsModule::search(std::optional<std::string> target) {
    const int64_t now = runtime::Clock::deviceMs();
    // The first search passes because no time is stored. A refused search does not move the time:
    // after one at 0 ms, a try at 1500 ms is refused and one at 2000 ms goes out, since the wait
    // counts from the search that was sent.
    if (_lastSearchTime && now - *_lastSearchTime < SEARCH_INTERVAL_TIME) {
        showError(text("FRIEND_SEARCH_TOO_FAST"));
        return;
    }
    _lastSearchTime = now;
    auto req = std::make_shared<CFriendSearchRequest>();
    req->autoSearch = !target.has_value();
    req->searchTarget = std::move(target);
    send(req, {SFriendSearchResponse::MSG_NUM});
}

void FriendsModule::onAutoSearch(const MessagePtr&) { search(std::nullopt); }

void FriendsModule::onSearchClick(const MessagePtr& msg) {
    auto e = as<SearchFriendEvent>(msg);
    // An event of another type searches for an empty text, not for recommended players.
    search(e ? e->searchStr : std::string());
}

// Results are not kept in the player's record: they go straight to the panel, and are dropped when
// there is none.
void FriendsModule::onSearch(const std::shared_ptr<SFriendSearchResponse>& msg) {
    auto* p = panel();
    if (!p) return;
    std::vector<AddFriendUiDataPtr> rows;
    if (msg->searchList)
        for (const auto& r : *msg->searchList) {
            if (!r) continue;
            auto v = std::make_shared<AddFriendUiData>();
            v->id = r->gamerTag;
            v->name = r->name;
            v->level = r->level;
            v->pvpLevel = r->pvpRank;
            v->smallResID = Friends::headIcon(r->iconid);
            rows.push_back(v);
        }
    // Null, not an empty list, tells the panel that nothing was found; a missing list and one with
    // null entries alone end the same way.
    p->initSearchFriendData(rows.empty() ? nullptr : &rows);
}

// --- applications and removal

void FriendsModule::onAddClick(const MessagePtr& msg) {
    auto e = as<AddFriendEvent>(msg);
    if (!e || !e->friendsData) return;
    auto req = std::make_shared<CFriendAddRequest>();
    req->gamerTag = e->friendsData->id;
    send(req, {SFriendCode::MSG_NUM});
}

void FriendsModule::onDelClick(const MessagePtr& msg) {
    auto e = as<OperateFriendEvent>(msg);
    if (!e || !e->friendsData) return;
    _operateUiData = e->friendsData;
    const std::string question =
        StringTableManager::replaceString2(text("FRIEND_REMOVE_FRIENDS"), "{name}", _operateUiData->name);
    // The callback holds its own copy of the tag. _operateUiData may point to another row by the
    // time the player confirms, and the removal must still hit the friend named in the question.
    auto target = _operateUiData->id;
    ConfirmModule::instance()->showPanel(question, ConfirmModule::ConfirmFn([target](const amf::Value&) {
        auto req = std::make_shared<CFriendRemoveRequest>();
        req->gamerTag = target;
        send(req, {SFriendCode::MSG_NUM, SFriendListResponse::MSG_NUM});
    }), ConfirmModule::ConfirmFn([](const amf::Value&) {}));
}

// The application is not taken out of the record here; it goes when the server's new list reaches
// onFriendList.
void FriendsModule::onPassApply(const MessagePtr& msg) {
    auto e = as<FriendApplyEvent>(msg);
    if (!e || !e->friendsData) return;
    auto req = std::make_shared<CFriendAgreeApplyRequest>();
    req->gamerTag = e->friendsData->id;
    send(req, {SFriendCode::MSG_NUM, SFriendListResponse::MSG_NUM});
}

// allRefuse keeps its default of false, so the tag alone names the application to refuse.
void FriendsModule::onRefuseApply(const MessagePtr& msg) {
    auto e = as<FriendApplyEvent>(msg);
    if (!e || !e->friendsData) return;
    auto req = std::make_shared<CFriendRefuseApplyRequest>();
    req->gamerTag = e->friendsData->id;
    send(req, {SFriendCode::MSG_NUM, SFriendListResponse::MSG_NUM});
}

void FriendsModule::onRefuseAll(const MessagePtr&) {
    // With nothing to refuse, no request is sent.
    if (!friendsApplyisVisible()) {
        Utility::debug(this, "refuse all: no application");
        return;
    }
    auto req = std::make_shared<CFriendRefuseApplyRequest>();
    // The tag stays unset: the flag stands for the whole list.
    req->allRefuse = true;
    send(req, {SFriendCode::MSG_NUM, SFriendListResponse::MSG_NUM});
}

// --- energy gifts

void FriendsModule::onSendEnergyClick(const MessagePtr& msg) {
    auto e = as<OperateFriendEvent>(msg);
    if (!e || !e->friendsData) return;
    // Kept because the reply carries just a tag, while onSendEnergy needs the row object to redraw
    // it.
    _operateUiData = e->friendsData;
    auto req = std::make_shared<CFriendsSendOutEnergy>();
    req->gamerTag = _operateUiData->id;
    send(req, {SFriendsSendOutEnergyResponse::MSG_NUM});
}

// The counts and the list change only on success, so a refused gift leaves the row and the record
// as they were.
void FriendsModule::onSendEnergy(const std::shared_ptr<SFriendsSendOutEnergyResponse>& msg) {
    const auto& u = user();
    if (msg->result != SFriendsSendOutEnergyResponse::SUCCESS) {
        if (const char* key = SFriendsSendOutEnergyResponse::textKey(msg->result)) showError(text(key));
        else Utility::debug(this, "energy gift result " + std::to_string(msg->result));
        return;
    }
    if (!u) return;
    // Added to the record as well as to the row below: refreshView builds new rows from the
    // record, and without this entry the friend would look not gifted after the next redraw.
    u->friendsList->energySendOut.push_back(msg->gamerTag);
    // The bonus counters are advanced here by one each, provided that the bonus record is loaded;
    // the gift itself does not depend on it.
    if (u->bonusData) {
        u->bonusData->sendPowerTimes += 1;
        u->bonusData->sendPowerTotalTimes += 1;
    }
    if (!_operateUiData) return;
    _operateUiData->isSendEnergy = true;
    // hasPanel is asked first, so a reply that comes after the screen has gone does not fetch the
    // panel.
    if (UIMain::instance()->hasPanel(IPanelFriend::ID))
        if (auto* p = panel()) p->refreshFriendData(_operateUiData);
}

// Energy is claimed on the reward screen, so the reply is passed on and the friends record stays
// unchanged.
void FriendsModule::onGetEnergy(const std::shared_ptr<SFriendsGetEnergyResponse>& msg) {
    FriendsFeatureLink::get().onBonusGetEnergy(msg);
}

// --- the friendly duel

void FriendsModule::onFightClick(const MessagePtr& msg) {
    auto e = as<OperateFriendEvent>(msg);
    if (!e || !e->friendsData) return;
    // The formation's start callback takes no friend, so the tag is stored here before the screen
    // opens and is read in cbTacticalStartFight.
    competitionId = e->friendsData->id;
    auto& formation = FormationLink::get();
    formation.setPanelType(TACTICAL_PANEL_TYPE_RIVAL);
    // Substitute slots locked: one hero a team fights.
    formation.showPanel(
        TACTICAL_SLOTS_FREIND_COMPETITION_ATTACK, [this](const amf::Value&) { cbTacticalStartFight(); },
        [this](const std::optional<TacticalHeroIds>&) { showPanel(); }, {}, true, false);
    const auto& u = user();
    if (!u) return;
    // The rival's figure comes from the arena record for the friend's rank. A side without data is
    // shown as 0.
    auto rival = u->arena ? u->arena->readRival(e->friendsData->pvpLevel) : nullptr;
    auto own = u->readTacticalData(TACTICAL_SLOTS_FREIND_COMPETITION_ATTACK);
    formation.setFightingInfo(rival ? rival->fightingNumber : 0, own ? own->fightingNumber() : 0);
}

// Either the battle data or a refusing code may answer; a refusal shows its text through
// onFriendCode and no battle starts.
void FriendsModule::cbTacticalStartFight() {
    auto req = std::make_shared<CFriendCompetitionRequest>();
    req->friendId = competitionId;
    send(req, {SFriendCompetitionResponse::MSG_NUM, SFriendCode::MSG_NUM});
}

void FriendsModule::onCompetition(const std::shared_ptr<SFriendCompetitionResponse>& msg) {
    // Clears the verdict of the previous duel before this one can end.
    _bLastWin = false;
    // The stage is checked before any battle state is built, so an unknown id ends in an error
    // text and leaves the earlier rival line-up in place.
    auto stage = FriendsFeatureLink::get().arenaStage(msg->instanceId);
    if (!stage) {
        Utility::error(this, "onCompetition: no arena stage " + msg->instanceId);
        showError(text("UNKNOWN_ERROR"));
        return;
    }
    // A new object for each duel, so no hero of the previous rival is carried over; a reply
    // without a line-up leaves it empty. Being a member, it lives on after this call.
    rivalTactical = std::make_shared<UserTacticalData>();
    if (msg->rivalTactical) rivalTactical->initByMsgDetailInfo(*msg->rivalTactical);
    enterRivalFight(msg->guid, TACTICAL_SLOTS_FREIND_COMPETITION_ATTACK, stage, *rivalTactical,
                    FriendsFeatureLink::get().arenaHpFactor(),
                    [this](const std::string& guid, bool win) { onFightFinished(guid, win); },
                    [this](bool win) { onWinLoseAniFinished(win); });
}

void FriendsModule::onFightFinished(const std::string& guid, bool) {
    // The local verdict is not used: the server's decides.
    auto req = std::make_shared<CFriendCompetitionFightFinishRequest>();
    req->guid = guid;
    // Held until one of the two replies settles it: the verdict in onCompetitionFinish or the
    // refusal in onFriendCode.
    _msgCFightFinish.send(req, {SFriendCompetitionFightFinishResponse::MSG_NUM, SFriendCode::MSG_NUM});
}

void FriendsModule::checkReconnected(const HeldRequest::Flushed& flushedMsgs) { _msgCFightFinish.resend(flushedMsgs); }

// Settles the request first, so that a later SFriendCode is not taken for its refusal. If the
// battle is already gone, the verdict is stored and no motion is played.
void FriendsModule::onCompetitionFinish(const std::shared_ptr<SFriendCompetitionFightFinishResponse>& msg) {
    _msgCFightFinish.settle();
    instanceResponseMsg = msg;
    _bLastWin = msg->bWin;
    if (auto fight = FightModule::instance(); fight->isFighting()) fight->playWinLoseAni(msg->bWin, 0);
}

// The motion's own flag is ignored. Both conditions are needed because instanceResponseMsg
// survives from one duel to the next: after a won duel, a refused second one still finds bWin true
// there, and _bLastWin being false makes it a loss.
void FriendsModule::onWinLoseAniFinished(bool) {
    // A won duel lists the line-up's heroes, each with no experience: the duel grants nothing.
    showRivalResult({.win = _bLastWin && instanceResponseMsg && instanceResponseMsg->bWin,
                     .tcId = TACTICAL_SLOTS_FREIND_COMPETITION_ATTACK,
                     .back = [this] { showPanel(); }});
}

// The message carries the full list, so it replaces the old one instead of being added to it.
// Nothing is redrawn, and without a friends record it is dropped.
void FriendsModule::onReceiveEnergy(const std::shared_ptr<SFriendsReceiveEnergy>& msg) {
    const auto& u = user();
    if (u && u->friendsList) u->friendsList->energyReceive = msg->energyReceive;
}

}  // namespace vt
