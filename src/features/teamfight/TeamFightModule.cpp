/*
 * Runs a team fight from choosing a stage to the result screen, turning server messages into panel
 * calls and battle calls. A match request sets inMatching_, room changes fill roomUserList_ by
 * seat, and success builds the allies and enters the battle after a short delay. Battle reports go
 * back to the server wrapped with the service and room ids. The server's verdict is stored before
 * the win or loss animation, and onWinLose() reads it to choose what to show. Messages between
 * teammates' clients pass through relay_, which calls back here to act on the battle.
 */
#include "features/teamfight/TeamFightModule.h"
// Modules live until the process ends (BaseModule keeps retired ones), so the callbacks handed to the
// formation screen, the battle and the result screen hold the module by plain pointer.

#include <algorithm>

#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "battle/team/CSTeamFightResultInfo.h"
#include "battle/team/CSTeamSyncChatMsg.h"
#include "battle/team/TeamFightContainer.h"
#include "battle/team/TeamSyncClasses.h"
#include "battle/view/result/PanelFightResult.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "core/net/TCPLink.h"
#include "display/panel/SharedBackground.h"
#include "display/texture/TextureManager.h"
#include "frame/ConfirmModule.h"
#include "frame/FormationLink.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/UserContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "model/user/UserTacticalData.h"

namespace vt {

namespace {

User* player() { return UserManager::instance().user.get(); }
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
void say(const std::string& str, const std::string& title = "") {
    ConfirmModule::instance()->showPanel(str, nullptr, nullptr, title);
}

// A formation of another player (or this player's own snapshot): new hero records built from it.
std::shared_ptr<UserTacticalData> formationOf(const DUserTeamFightSnapshot& snap) {
    // The records belong to the returned formation alone, so battle fields can be written to them
    // without touching the player's own heroes.
    auto tc = std::make_shared<UserTacticalData>();
    tc->initByMsgDetailInfo(snap);
    return tc;
}

std::vector<HeroPtr> placedHeroes(const UserTacticalData& tc) {
    std::vector<HeroPtr> out;
    // Empty slots are skipped and the order kept, so heroes in slots 0 and 2 come out as entries 0
    // and 1.
    for (const auto& h : tc.heroSlots)
        if (h) out.push_back(h);
    return out;
}

}  // namespace

TeamFightModule::Sender& TeamFightModule::sender() {
    // One set of hooks is shared by the whole process. A hook that is set takes over its kind of
    // send; one left empty lets the message go to the network, and the two are tested separately.
    static Sender s;
    return s;
}

TeamFightModule::TeamFightModule()
    : relay_(this, TeamFightRelay::Sender([this](const NetMessagePtr& m) { sendDirect(m); })) {}

void TeamFightModule::sendDirect(const NetMessagePtr& msg) {
    if (sender().direct) {
        sender().direct(msg);
        return;
    }
    TCPLink::shared().sendMsg(msg);
}

void TeamFightModule::sendRequest(const NetMessagePtr& msg, const std::vector<int32_t>& expected) {
    if (sender().request) {
        sender().request(msg, expected);
        return;
    }
    // The second argument lists the message numbers that count as an answer to this request.
    NetMessageHelper::sendMsg(msg, expected);
}

void TeamFightModule::initDesignData() { TeamFightContainer::registerClassAliases(); }

void TeamFightModule::initNetwork() {
    registerTeamSyncClasses();
    addGameNetCallback<STeamFightMatchingSuccess>(&TeamFightModule::onMatchingSuccess);
    addGameNetCallback(STeamFightMatchingTimeout::MSG_NUM, MessageFn(this, &TeamFightModule::onMatchingTimeout));
    addGameNetCallback(STeamFightStageReady::MSG_NUM, MessageFn(this, &TeamFightModule::onStageReady));
    addGameNetCallback<CSTeamFightResultInfo>(&TeamFightModule::onResultInfo);
    addGameNetCallback<STeamFightFinished>(&TeamFightModule::onFinished);
    addGameNetCallback<STeamFightForceQuit>(&TeamFightModule::onForceQuit);
    addGameNetCallback<STeamFightMatchingUserChange>(&TeamFightModule::onMatchingUserChange);
    addGameNetCallback<CSTeamSyncChatMsg>(&TeamFightModule::onChatMsg);
    addGameNetCallback(STeamFightChangeSyncCenter::MSG_NUM, MessageFn(this, &TeamFightModule::onChangeSyncCenter));
}

void TeamFightModule::initUICallback() {
    bindGameUI(IPanelTeamFight::EVENT_PANEL_TEAM_FIGHT_INTO_ROOM, MessageFn(this, &TeamFightModule::onUIIntoRoomEvent));
    bindGameUI(IPanelTeamFight::EVENT_PANEL_TEAM_FIGHT_TACTICAL, MessageFn(this, &TeamFightModule::onUITactical));
    bindGameUI(IPanelTeamFight::EVENT_PANEL_TEAM_FIGHT_ROOM_BACK, MessageFn(this, &TeamFightModule::onUIRoomBack));
}

IPanelTeamFight* TeamFightModule::panel() const {
    // Gives null when the UI does not exist or the screen is not cached, so callers test the
    // result each time; matching and battle state advance even with no screen.
    if (!UIMain::exists()) return nullptr;
    return dynamic_cast<IPanelTeamFight*>(UIMain::instance()->cachedPanel(IPanelTeamFight::ID).get());
}

TeamFightUiDataPtr TeamFightModule::teamView(const UserTacticalData& tc) {
    auto v = std::make_shared<TeamFightUiData>();
    // Heroes are packed without gaps, so a position in the view need not equal the slot number. A
    // formation with no pet in its first pet slot leaves roziviPet unset.
    for (const auto& h : tc.heroSlots)
        if (h) v->heroSlotAry.push_back(h->readUiData());
    if (!tc.roziviPetSlots.empty() && tc.roziviPetSlots[0]) v->roziviPet = tc.roziviPetSlots[0]->readUiData();
    v->fighting = tc.fightingNumber();
    return v;
}

TeamFightUiDataPtr TeamFightModule::memberView(const DUserTeamFightSnapshot& snap) const {
    auto v = teamView(*formationOf(snap));
    v->userName = snap.userName;
    v->userId = snap.userId;
    User* u = player();
    // Without a logged-in user no member is marked as the current one.
    v->isCurUser = u && snap.userId == u->id;
    return v;
}

// --- the screen

void TeamFightModule::showPanel() {
    // The screen must be shown before it is looked up, because panel() finds cached screens and
    // creates none.
    if (UIMain::exists()) UIMain::instance()->showPanel(IPanelTeamFight::ID, true, false);
    auto* p = panel();
    if (!p) {
        Utility::error(this, "showPanel: no team fight screen");
        return;
    }
    User* u = player();
    if (auto tc = u ? u->readTacticalData(TACTICAL_ID) : nullptr) {
        p->fighting(tc->fightingNumber());
        p->setHeroData(teamView(*tc));
    } else {
        // Zero and an empty team are sent on purpose: the screen stores what it was last given, so
        // skipping the calls would leave an earlier formation on view.
        p->fighting(0);
        p->setHeroData(std::make_shared<TeamFightUiData>());
    }
    std::vector<TeamFightInstUiDataPtr> stages;
    for (const auto& inst : TeamFightContainer::instance()->readAllInstByLevel()) {
        if (!inst) continue;
        auto s = std::make_shared<TeamFightInstUiData>();
        s->id = inst->id;
        s->openLevel = inst->userLv;
        // The opening level itself is enough: a stage with level 20 is open at 20 and locked at
        // 19. With no user, all stages are locked.
        s->isOpen = u && u->level >= inst->userLv;
        s->res = inst->resId;
        stages.push_back(s);
    }
    p->setTeamFightInst(stages);
}

void TeamFightModule::onUITactical(const MessagePtr&) {
    auto& tactical = FormationLink::get();
    // The panel type is set before the formation screen is shown. Both callbacks lead back through
    // showPanel(), which reads the formation and its fighting number afresh, so changes made there
    // appear.
    tactical.setPanelType(1);
    tactical.showPanel(
        TACTICAL_ID, [this](const amf::Value&) { showPanel(); },
        [this](const std::optional<TacticalHeroIds>&) { showPanel(); });
}

// --- matching

void TeamFightModule::onUIIntoRoomEvent(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<TeamFightInstEvent>(msg);
    if (e) onUIIntoRoom(e->instData);
}

void TeamFightModule::onUIIntoRoom(const TeamFightInstUiDataPtr& stage) {
    if (!stage) return;
    User* u = player();
    auto inst = TeamFightContainer::instance()->readInstData(stage->id);
    // A stage above the player's level is ignored without a word, since its card is locked anyway.
    // A stage missing from the local table passes on to the server, which has its own code for
    // that.
    if (!u || (inst && inst->userLv > u->level)) return;
    auto tc = u->readTacticalData(TACTICAL_ID);
    // The first two slots must both be filled: heroes in slots 0 and 2 are refused although there
    // are two of them.
    if (!tc || tc->isEmpty() || !tc->slot(0) || !tc->slot(1)) {
        say(text("TEAM_FIGHT_TACTICAL_NOT_ENOUGH_HERO"));
        return;
    }
    if (tc->roziviPetSlots.empty() || !tc->roziviPetSlots[0]) {
        say(text("TEAM_FIGHT_TACTICAL_NO_PET"));
        return;
    }
    auto req = std::make_shared<CTeamFightRandomMatch>();
    req->instId = stage->id;
    // A room update or a final answer may come first, so either one counts as the reply.
    sendRequest(req, {STeamFightMatchingUserChange::MSG_NUM, STeamFightMatchingSuccess::MSG_NUM});
    // Everything left from an earlier match is cleared, or old seats and allies would enter the
    // new fight. The relay is reset with it, and inMatching_ opens the way for the handlers below.
    roomId_ = -1;
    guid_.clear();
    roomUserList_.clear();
    uiFightResultData_.reset();
    hasRewards_ = false;
    bMatchingPanelShowed_ = false;
    allies_.clear();
    relay_.reset();
    uiInstData_ = stage;
    inMatching_ = true;
}

void TeamFightModule::onMatchingUserChange(const std::shared_ptr<STeamFightMatchingUserChange>& msg) {
    // Updates that arrive after a cancel, timeout or success are dropped, so they cannot bring
    // back a room the player has left.
    if (!inMatching_) {
        Utility::debug(this, "不在配桌等待状态，玩家变化的消息没有处理！！！");
        return;
    }
    if (msg->join) {
        serviceId_ = msg->serviceId.value_or(std::string());
        roomId_ = msg->roomId;
        // The ids are stored and given to the relay even when the message has no snapshots,
        // because a cancel and the later battle reports need them.
        relay_.room(serviceId_, roomId_);
        if (!msg->userSnapshots) return;
        auto* p = panel();
        // The room view is opened by the first join of a matching; later joins only add members to
        // it.
        if (!bMatchingPanelShowed_) {
            if (p) p->intoRoom(uiInstData_);
            bMatchingPanelShowed_ = true;
        }
        const int32_t seconds = TeamFightContainer::instance()->matchingTimeout;
        // The local timer runs two seconds longer than the countdown shown, leaving time for the
        // server's own timeout message: a limit of 30 gives 32000 ms. Each join that carries
        // snapshots starts both again.
        timeout_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &TeamFightModule::onLocalTimeout),
                                                                  (seconds + 2) * 1000, true);
        if (p) p->teamLastTime(seconds);
        for (const auto& snap : *msg->userSnapshots) {
            if (!snap) continue;
            // Seats are 0-2; a snapshot naming another seat is not placed.
            if (snap->seat < 0 || snap->seat > 2) {
                Utility::debug(this, "座位号无效：" + std::to_string(snap->seat));
                continue;
            }
            // Seats may arrive in any order. If seat 2 comes first the list grows to three entries
            // with 0 and 1 null, so code that walks it must skip nulls.
            if (roomUserList_.size() <= static_cast<size_t>(snap->seat)) roomUserList_.resize(size_t(snap->seat) + 1);
            roomUserList_[size_t(snap->seat)] = snap;
            if (p) p->addRoomUserData(memberView(*snap));
        }
        return;
    }
    if (!msg->leaveUserIdxs) return;
    for (int32_t seat : *msg->leaveUserIdxs) {
        // A seat out of range or already empty is skipped, so a repeated leave message has no
        // effect.
        if (seat < 0 || static_cast<size_t>(seat) >= roomUserList_.size() || !roomUserList_[size_t(seat)]) continue;
        auto snap = roomUserList_[size_t(seat)];
        // The entry is emptied, not erased, because the position in the list is the seat number of
        // the players after it.
        roomUserList_[size_t(seat)].reset();
        if (auto* p = panel()) p->removeRoomUserData(snap->userId);
    }
}

void TeamFightModule::endMatching() {
    // Common end for a refusal and a timeout: back to the stage list, timer dropped, later room
    // messages ignored. It sends nothing to the server, unlike the player's own cancel in
    // onUIRoomBack().
    if (auto* p = panel()) p->showTeamFightInst();
    timeout_.reset();
    inMatching_ = false;
}

void TeamFightModule::onMatchingSuccess(const std::shared_ptr<STeamFightMatchingSuccess>& msg) {
    if (!inMatching_) {
        Utility::debug(this, "不在配桌等待状态，配桌成功消息没有处理！！！");
        return;
    }
    // Despite its name this message also carries refusals. The switch only tells the player or the
    // log why; the test after it ends the matching for every code but success, unknown ones
    // included.
    switch (msg->code) {
        case STeamFightMatchingSuccess::CODE_SUCCESS: break;
        case STeamFightMatchingSuccess::CODE_ERROR_DURING_PUNISHMENT:
            say(StringTableManager::replaceString2(text("TEAM_FIGHT_ERROR_DURING_PUNISHMENT"), "[$minute]",
                                                   std::to_string(msg->quitPunishmentLeft)),
                text("TEAM_FIGHT_ERROR_DURING_PUNISHMENT_TITLE"));
            break;
        case STeamFightMatchingSuccess::CODE_ERROR_INSTANCE_NOT_FOUND:
            say(text("TEAM_FIGHT_ERROR_INSTANCE_NOT_FOUND"), text("FOREST_FAIL"));
            break;
        case STeamFightMatchingSuccess::CODE_ERROR_USER_LEVEL_NOT_PERMITTED:
            say(text("STORYLINE_USER_LEVEL_TOO_LOW"), text("FOREST_FAIL"));
            break;
        case STeamFightMatchingSuccess::CODE_ERROR_ALREADY_IN_ROOM:
            Utility::debug(this, "server阻止了反复配桌的请求！！！");
            break;
        case STeamFightMatchingSuccess::CODE_ERROR_HERO_LESS_THAN_TWO:
            say(text("TEAM_FIGHT_TACTICAL_NOT_ENOUGH_HERO"));
            break;
        case STeamFightMatchingSuccess::CODE_ERROR_NO_PET: say(text("TEAM_FIGHT_TACTICAL_NO_PET")); break;
        default: Utility::debug(this, "无法识别的组队配桌错误码：" + std::to_string(msg->code)); break;
    }
    if (msg->code != STeamFightMatchingSuccess::CODE_SUCCESS) {
        endMatching();
        return;
    }
    // The timer has to go before the battle is prepared, or it could still fire during the entry
    // delay.
    timeout_.reset();
    guid_ = msg->guid;
    User* u = player();
    allies_.clear();
    // Stays -1 if none of the seats holds this player, and is passed to the relay like that.
    int32_t mySeat = -1;
    for (size_t seat = 0; seat < roomUserList_.size(); ++seat) {
        const auto& snap = roomUserList_[seat];
        if (!snap) continue;
        const int32_t s = static_cast<int32_t>(seat);
        if (u && snap->userId == u->id) {
            // The battle fights with the heroes of the snapshot the room agreed on, not the player's own records.
            auto tc = formationOf(*snap);
            // The battle copy gets its own id and is stored under it, so the formation the player
            // edits, under TACTICAL_ID, stays as it was.
            tc->id = TACTICAL_TEMP_ID;
            std::vector<HeroPtr> heroes = placedHeroes(*tc);
            std::vector<HeroPtr> slots(UserTacticalData::MAX_NUM_HERO_SLOTS);
            // The player's heroes count down by two: the first gets index 2, the second 0, and a
            // third would get -2. Indices from 0 up also name the slot in the battle formation, so
            // the first hero goes to slot 2 and the second to slot 0; one below 0 joins the allies
            // alone.
            int32_t idx = 2;
            for (const auto& h : heroes) {
                h->battleIdx = idx;
                h->battleTeamSeat = s;
                h->teamOwerId = snap->userId;
                if (idx >= 0) slots[size_t(idx)] = h;
                idx -= 2;
                allies_.push_back(h);
            }
            tc->heroSlots = std::move(slots);
            u->setTacticalData(TACTICAL_TEMP_ID, tc);
            mySeat = s;
        } else {
            auto tc = formationOf(*snap);
            // Teammates count up by two over odd numbers, -3, -1, 1, so they never share an index
            // with the player's even ones. Two teammates do get the same indices, and
            // battleTeamSeat tells them apart.
            int32_t idx = -3;
            for (const auto& h : placedHeroes(*tc)) {
                h->battleIdx = idx;
                h->battleTeamSeat = s;
                h->isTeamMember = true;
                h->teamOwerId = snap->userId;
                h->isRobot = snap->isRobot;
                idx += 2;
                allies_.push_back(h);
            }
        }
    }
    relay_.matched(mySeat, msg->syncCenterSeat);
    inMatching_ = false;
    // The stage id and rewards are kept in members because enterFight() runs later, when this
    // message is gone.
    enterInstId_ = msg->instId;
    enterRewards_ = msg->mapRewards;
    // The loading screen goes up before the delayed entry and stays until onStageReady() takes it
    // down.
    if (UIMain::exists()) UIMain::instance()->showLoading();
    enterDelay_ = GlobalTimer::instance().addOwnedDelayedCallback(
        TimerFn([this](const amf::Value&) { enterFight(); }), ENTER_DELAY_MS, true);
}

void TeamFightModule::enterFight() {
    enterDelay_.release();
    auto fight = FightModule::instance();
    auto inst = TeamFightContainer::instance()->readInstData(enterInstId_);
    // The formation is named by its temporary id, under which onMatchingSuccess() stored it, so
    // that must have run first. allies_ holds the heroes of all seats, the player's included.
    fight->enterInstFight(guid_, TACTICAL_TEMP_ID, inst, enterRewards_, nullptr, allies_);
    // Entering resets the controller's callbacks.
    fight->cbTeamFightFinished([this](const std::shared_ptr<CFightResult>& r) { onFightFinished(r); });
    // These four settings must follow enterInstFight(): made earlier they would be lost, and
    // neither the start nor the end of the battle would reach the server.
    fight->cbFightStarted([this](const std::shared_ptr<CFightStart>& m) { onFightStarted(m); });
    fight->cbWinLose([this](bool win) { onWinLose(win); });
    fight->teamRelay(&relay_);
    fight->uiShowChat(true);
}

void TeamFightModule::onLocalTimeout(const amf::Value&) {
    // The timer has already fired, so its handle is given up before endMatching() resets the same
    // member.
    timeout_.release();
    onMatchingTimeout();
}

void TeamFightModule::onMatchingTimeout(const MessagePtr&) {
    // Both the server's message and the local timer end here. Whichever comes first clears
    // inMatching_, so the second finds it false and the player sees one alert.
    if (!inMatching_) return;
    endMatching();
    say(text("TEAM_FIGHT_ALERT_MATCHING_TIMEOUT"));
}

void TeamFightModule::onUIRoomBack(const MessagePtr&) {
    if (!inMatching_) {
        Utility::debug(this, "不在配桌中，为什么收到了取消配桌的消息？？？？");
        return;
    }
    auto m = std::make_shared<CTeamFightMatchingCancel>();
    m->serviceId = serviceId_;
    m->roomId = roomId_;
    // The cancel is sent directly, with no reply expected, and the matching is closed here at
    // once. The screen has already gone back to the list by itself before raising this event, so
    // no view switch is needed.
    sendDirect(m);
    timeout_.reset();
    inMatching_ = false;
    bMatchingPanelShowed_ = false;
}

// --- the fight

void TeamFightModule::onStageReady(const MessagePtr&) {
    // The battle is started before the relay is told the stage is ready, so the relay acts on a
    // running fight.
    FightModule::instance()->startTeamFight();
    if (UIMain::exists()) UIMain::instance()->hideLoading();
    relay_.stageReady();
}

void TeamFightModule::onFightStarted(const std::shared_ptr<CFightStart>& msg) {
    auto m = std::make_shared<CTeamFightInitUnits>();
    // The room ids travel with the battle's own start message; they are the ones stored at the
    // last join, which is why they are not cleared on success.
    m->serviceId = serviceId_;
    m->roomId = roomId_;
    m->fightMsg = msg;
    sendDirect(m);
}

void TeamFightModule::onFightFinished(const std::shared_ptr<CFightResult>& msg) {
    auto m = std::make_shared<CTeamFightFinished>();
    m->serviceId = serviceId_;
    m->roomId = roomId_;
    m->fightMsg = msg;
    // The room may end the fight with a verdict or with a forced quit, so either answers the
    // report.
    sendRequest(m, {STeamFightFinished::MSG_NUM, STeamFightForceQuit::MSG_NUM});
}

void TeamFightModule::onFinished(const std::shared_ptr<STeamFightFinished>& msg) {
    // A win needs three things: the server's flag, a good room code and, if a fight message is
    // attached, a good code there too. One bad code turns bWin = true into a loss.
    bool win = msg->bWin;
    if (msg->code != STeamFightFinished::CODE_SUCCESS) {
        Utility::debug(this, "组队战斗结束，但是结果异常！code：" + std::to_string(msg->code));
        win = false;
    }
    if (msg->fightMsg && msg->fightMsg->code != SFightServerAuth::CODE_SUCCESS) {
        Utility::debug(this, "组队战斗结束，但是结果异常！ code：" + std::to_string(msg->fightMsg->code));
        win = false;
    }
    User* u = player();
    // Only a fight the server accepted grants and counts: a refused one shows the loss and changes nothing.
    if (win && u) {
        // Results and rewards go to the player's own formation, not to the temporary one built
        // from the snapshot for the battle.
        auto tc = u->readTacticalData(TACTICAL_ID);
        std::vector<HeroPtr> heroes;
        if (tc)
            for (const auto& h : tc->heroSlots)
                if (h) heroes.push_back(h);
        auto r = FightResultUiData::forWin(0, heroes);
        // A message sent again must not count or grant twice, so the counter and the rewards are
        // left alone. The result data is still filled, so the player sees the same rewards.
        if (!msg->reSent) u->bonusData->teamFightSuccessTimes = msg->teamFightSuccessTimes;
        hasRewards_ = false;
        if (msg->instRewards) {
            const auto ids = tc ? tc->readHeroIds() : std::vector<std::string>{};
            if (!msg->reSent) u->addRewardList(&*msg->instRewards, std::string(REWARD_REASON), &ids);
            std::map<std::string, RewardUiDataPtr> merge;
            for (const auto& reward : *msg->instRewards)
                r->recordGrantedReward(reward, &merge);
            // Set when a reward list is present, even an empty one; onWinLose() uses it to decide
            // whether a win gets a result screen.
            hasRewards_ = true;
        }
        r->readTargets();
        uiFightResultData_ = r;
    } else {
        uiFightResultData_.reset();
        hasRewards_ = false;
    }
    // The result data has to be complete by now, because onWinLose(), registered for the end of
    // the battle, reads it.
    FightModule::instance()->playWinLoseAni(win);
    roomUserList_.clear();
}

void TeamFightModule::onWinLose(bool win) {
    if (auto* bg = SharedBackground::current()) bg->fadeIn();
    auto fight = FightModule::instance();
    auto data = uiFightResultData_;
    // The data is taken out and cleared, so a later call cannot show this fight's result again.
    uiFightResultData_.reset();
    // The one way back to the stage list, used directly when no result screen is shown and
    // otherwise handed to that screen.
    auto back = [this] {
        showPanel();
        if (auto* p = panel()) p->showTeamFightInst();
    };
    // A win without a reward list skips the result screen. A loss does not, since it still has
    // something to show.
    if (win && !hasRewards_) {
        // With no result screen to do it, the battle has to be told here that the result is over
        // before the stage list returns.
        fight->onUIFightResultHide();
        back();
        return;
    }
    auto obj = UIMain::exists() ? UIMain::instance()->getPanel(PanelFightResult::ID) : nullptr;
    auto* result = dynamic_cast<PanelFightResult*>(obj.get());
    if (!result) {
        Utility::error(this, "onWinLose: no result screen");
        fight->onUIFightResultHide();
        back();
        return;
    }
    // The screen is set up completely before showPanel() at the end, so it opens with its callback
    // and contents in place.
    result->registerBackCallback(back);
    result->setIsShowStar(false);
    if (!win) {
        // The time-up mark is added to a loss only when the last fight ended by timeout.
        if (fight->lastFightTimeout()) result->showTimesup();
        result->showWinOrLose(false);
    } else {
        if (data) result->initData(data);
        result->showWinOrLose(true);
    }
    UIMain::instance()->showPanel(PanelFightResult::ID, true, false);
}

void TeamFightModule::onForceQuit(const std::shared_ptr<STeamFightForceQuit>& msg) {
    auto fight = FightModule::instance();
    if (msg->isSelf) {
        Utility::debug(this, "强行退出了战斗！");
        // The seats are cleared even if the battle is already over; the quit below applies just to
        // a team battle still in progress.
        roomUserList_.clear();
        // The room has let this client go: a battle still running here has no room to report to.
        if (fight->isTeamFight() && fight->battleStg && !fight->battleStg->bFinished()) {
            fight->bSendAuthMsg(false);
            fight->onUIConfirmForceQuit();
        }
        return;
    }
    // Another player has gone: the fight continues, and that player's units are taken out of it by
    // id.
    if (!msg->unitIds) return;
    for (const auto& id : *msg->unitIds) fight->removeUnit(id);
}

// Once the server hands this client the role, the relay takes it on; the module keeps no copy of
// who holds it.
void TeamFightModule::onChangeSyncCenter(const MessagePtr&) { relay_.becomeSyncCenter(); }

void TeamFightModule::onResultInfo(const std::shared_ptr<CSTeamFightResultInfo>& msg) { relay_.onResultInfo(msg); }

void TeamFightModule::onChatMsg(const std::shared_ptr<CSTeamSyncChatMsg>& msg) { relay_.onChatMsg(*msg); }

// --- the battle through its controller

IBattleStage* TeamFightModule::teamStage() const {
    // Gives null outside a team fight, even if some other battle is running, so the relay cannot
    // act on the wrong stage.
    auto fight = FightModule::instance();
    return fight && fight->isTeamFight() ? fight->battleStg.get() : nullptr;
}

int32_t TeamFightModule::teamBlockIdx() const {
    IBattleStage* s = teamStage();
    // -1 means there is no team battle, which keeps it apart from a real block index.
    return s ? FightModule::instance()->blockIdx() : -1;
}

bool TeamFightModule::bBattlePaused() const { return FightModule::instance()->bBattlePaused(); }

void TeamFightModule::interpretResultInfo(const ResultInfoPtr& record) {
    auto fight = FightModule::instance();
    // A record that arrives with no battle stage is dropped.
    if (fight->battleStg) fight->battleStg->interpretFightResultInfo(record, true);
}

void TeamFightModule::castUnitLeaderSkill(const std::string& unitId) {
    FightModule::instance()->castUnitLeaderSkill(unitId);
}

void TeamFightModule::uiShowChatMsg(const std::string& text, const std::string& unitId) {
    FightModule::instance()->uiShowChatMsg(text, unitId);
}

void TeamFightModule::uiShowChatEmoji(const std::string& texture, const std::string& atlas,
                                      const std::string& unitId) {
    FightModule::instance()->uiShowChatEmoji(texture, atlas, unitId);
}

bool TeamFightModule::hasEmoji(const std::string& texture, const std::string& atlas) const {
    // Empty names are ruled out before the atlas is asked, so a chat message lacking either part
    // counts as having no emoji.
    return !texture.empty() && !atlas.empty() && TextureManager::instance().checkTexture(atlas, texture);
}

}  // namespace vt
