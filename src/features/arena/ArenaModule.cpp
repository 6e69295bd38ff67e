/*
 * Runs the player's side of the arena: it requests the ladder state, fills the screen, leads a
 * challenge from formation to result, and handles milestones and reports. Server replies overwrite
 * the player's arena record, and the screen is filled from that record and the design table. A
 * challenge passes through the formation, the price check, the server's grant, the battle and the
 * server's settlement, in that order. Between these steps the target, the consent to pay, the
 * rival's team and the verdict wait in members, because the callbacks carry little or nothing
 * themselves.
 */
#include "features/arena/ArenaModule.h"

#include "features/arena/RankModule.h"
// Modules live until the process ends (BaseModule keeps retired ones), so the callbacks handed to the
// formation, the battle, the dialogs and the result screen hold the module by plain pointer.

#include <algorithm>
#include <cmath>

#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "battle/flow/FightModule.h"
#include "battle/flow/RivalFight.h"
#include "battle/view/result/FightResultUiData.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "frame/ConfirmModule.h"
#include "frame/FormationLink.h"
#include "frame/MainModule.h"
#include "model/hero/Hero.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/UserContainer.h"
#include "model/tables/VipContainer.h"
#include "model/user/ModelLinks.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "screens/getbonus/PanelCommonGetBonus.h"

namespace vt {

namespace {

// Null while no user is set, so the handlers test it before touching the arena record.
User* player() { return UserManager::instance().user.get(); }
std::shared_ptr<ArenaOptions> options() {
    // Callers may dereference the result without a test: a table without options yields a fresh
    // default set, with zero limits and prices and a hit-point factor of 1.
    auto o = ArenaContainer::instance()->options;
    return o ? o : std::make_shared<ArenaOptions>();
}
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
void say(const std::string& t) { ConfirmModule::instance()->showPanel(t); }
// The answer no to a question of paying: the dialog shows its cancel only for a callback, and it only closes.
ConfirmModule::ConfirmFn declined() { return [](const amf::Value&) {}; }
// A data request is answered either by the state or by a refusal code, so both numbers are listed
// as replies.
const std::vector<int32_t> EXPECT_DATA = {SArenaGetDataResponse::MSG_NUM, SArenaCodeResponse::MSG_NUM};

// The quality-1 portraits of the hero an icon names; unset when it names none.
void portraitsOf(const std::string& icon, std::optional<std::string>& small, std::optional<std::string>& common) {
    // An unknown hero or a missing quality 1 leaves both outputs as they were; callers pass fields
    // that are still unset.
    auto hero = HeroContainer::instance()->readHeroData(icon);
    auto q = hero ? hero->readQualityData(1) : nullptr;
    if (!q) return;
    small = q->icon("1");
    common = q->icon("2");
}

// Null rewards and rewards without a view are dropped, so the screen gets no null entries and the
// list can be shorter than the table's.
std::vector<RewardUiDataPtr> designRewardViews(const std::vector<std::shared_ptr<RewardData>>& rewards) {
    std::vector<RewardUiDataPtr> out;
    for (const auto& r : rewards)
        if (r)
            if (auto ui = r->readUiData()) out.push_back(ui);
    return out;
}

// The arena table's values for the player state of the data model.
struct ArenaRules : ArenaRulesLink {
    // Looks the options up on each call, so the object can be installed before the table is loaded
    // and follows a later change of the table.
    int32_t freeChallengeAmount() override { return options()->freeChallengeAmount; }
};

}  // namespace

void ArenaModule::initDesignData() {
    ArenaContainer::registerClassAliases();
    ArenaRulesLink::install(std::make_shared<ArenaRules>());
}

// The message classes are registered first, then one handler for each of the eight server messages
// of the group. The refusal code has a single handler shared by all requests.
void ArenaModule::initNetwork() {
    registerArenaMessageClasses();
    addGameNetCallback<SArenaCodeResponse>(&ArenaModule::onCodeResponse);
    addGameNetCallback<SArenaGetDataResponse>(&ArenaModule::onGetDataResponse);
    addGameNetCallback<SArenaRefreshResponse>(&ArenaModule::onRefreshResponse);
    addGameNetCallback<SArenaInstanceRewardResponse>(&ArenaModule::onInstanceRewardResponse);
    addGameNetCallback<SArenaInstanceFightFinish>(&ArenaModule::onInstanceFightFinishResponse);
    addGameNetCallback<SArenaIndexRewardResponse>(&ArenaModule::onIndexRewardResponse);
    addGameNetCallback<SArenaShowReportsResponse>(&ArenaModule::onShowReportsReponse);
    addGameNetCallback<SArenaNewReportResponse>(&ArenaModule::onNewReportReponse);
}

// Events with a payload are cast to their own class, and a message of another class is ignored.
// The shop and rank buttons touch no state of this module, so their callbacks do not capture it.
void ArenaModule::initUICallback() {
    bindGameUI(IPanelArena::EVENT_TACTICAL_CLICK, MessageFn([this](const MessagePtr&) { onClickArenaTactical(); }));
    bindGameUI(IPanelArena::EVENT_CHALLENGE_CLICK, MessageFn([this](const MessagePtr& m) {
                   if (auto e = std::dynamic_pointer_cast<ArenaChallengeEvent>(m)) onClickArenaChallenge(e->userData);
               }));
    bindGameUI(IPanelArena::EVENT_REFRESH_CLICK, MessageFn([this](const MessagePtr&) { onClickArenaRefresh(); }));
    bindGameUI(IPanelArena::EVENT_SHOP_CLICK, MessageFn([](const MessagePtr&) {
                   TopBarFeatureLink::get().showStore(options()->shopId);
               }));
    bindGameUI(IPanelArena::EVENT_RANK_CLICK, MessageFn([](const MessagePtr&) {
                   // The rank list is requested from the callback, after the rank panel's textures
                   // have been prepared.
                   RankModule::instance()->onInitRankPanelTexure([] { RankModule::instance()->readRankListPanel(RANK_LIST); });
               }));
    bindGameUI(IPanelArena::EVENT_BONUS_CLICK, MessageFn([this](const MessagePtr&) { onClickArenaBonus(); }));
    bindGameUI(IPanelArena::EVENT_RECEIVE_BONUS_CLICK, MessageFn([this](const MessagePtr& m) {
                   if (auto e = std::dynamic_pointer_cast<ArenaBonusEvent>(m)) onClickArenaReceiveBonus(e->bonusData);
               }));
    bindGameUI(IPanelArena::EVENT_REPORT_CLICK, MessageFn([this](const MessagePtr&) { onClickArenaReport(); }));
    // Leaving the reports asks the server for the state again, which refills the main screen and
    // its new-report mark.
    bindGameUI(IPanelArena::EVENT_REPORT_BACK_CLICK, MessageFn([this](const MessagePtr&) { showPanel(); }));
}

// Null when the panel does not exist or is of another class; callers test for it, since replies
// can arrive while the screen is absent.
IPanelArena* ArenaModule::panel() const {
    auto p = UIMain::instance()->getPanel(IPanelArena::ID);
    return dynamic_cast<IPanelArena*>(p.get());
}

// --- rules

int32_t ArenaModule::buyAllowance(const ArenaOptions& o, int32_t vipLevel) {
    // A VIP level without a row adds nothing. The sum is built in 64 bits and capped to fit the
    // 32-bit result: 5 purchases plus 3 from VIP give 8.
    auto vip = VipContainer::instance()->readVipPrivilegeData(vipLevel);
    return static_cast<int32_t>(
        std::min<int64_t>(int64_t{o.cashChallengeAmount} + (vip ? vip->addJjcChallengeTimes : 0), 2'000'000'000));
}

// Prices one challenge and builds the dialog text along the way. Example: no attempts left, 2 of 5
// purchases used, 50 per purchase, a 600 s cooldown at 2 per minute with 130 s elapsed. The
// purchase costs 50 and the remaining 470 s count as 8 minutes, or 16, so the total is 66. With 40
// cash, topUp is set and the text names the missing 26.
ArenaModule::Cost ArenaModule::challengeCost(const UserArena& arena, const ArenaOptions& o, int32_t allowance,
                                             int32_t cash, double nowMs) {
    Cost c;
    int64_t cost = 0;
    if (arena.challengeRemainCount <= 0) {
        const int64_t left = int64_t{allowance} - arena.challengeBuyCount;
        // A spent allowance ends the pricing before the cooldown is looked at. The cash field
        // stays 0 here, so a caller must test stop as well and not take 0 for a free challenge.
        if (left <= 0) {
            c.stop = true;
            c.text = StringTableManager::replaceString2(text("ARENA_CHALLENGE_BUY_AMOUNT_LIMIT"), "{remainAmount}", left);
            return c;
        }
        c.text = StringTableManager::replaceString2(text("ARENA_CHALLENGE_AMOUNT_LIMIT"), "{cash}", o.cashChallengeCost,
                                                    "{remainAmount}", left);
        cost += o.cashChallengeCost;
    }
    // A start time of 0 means that no cooldown is running.
    if (arena.fightingCdTimeStart > 0) {
        // Milliseconds become whole seconds with the fraction cut off, so 1999 ms count as 1 s and
        // a second is credited when it is complete.
        const int64_t elapsed = static_cast<int64_t>(std::trunc((nowMs - arena.fightingCdTimeStart) / 1000));
        if (elapsed < o.failCdTime) {
            const int64_t rest = int64_t{o.failCdTime} - elapsed;
            // Started minutes are charged in full: 60 s cost one minute, 61 s cost two.
            const int64_t price = (rest + 59) / 60 * o.failCdTimeCashPerMinute;
            if (cost > 0) c.text += "\n";
            c.text += StringTableManager::replaceString2(text("ARENA_CHALLENGE_CD_LIMIT"), "{cash}", price, "{second}", rest);
            cost += price;
        }
    }
    // Cash equal to the price is enough. The shortfall is added below the price lines, so the
    // player sees both.
    if (cost > 0 && cost > cash) {
        c.topUp = true;
        c.text += "\n" + StringTableManager::replaceString2(text("ARENA_CHALLENGE_CASH_NOT_ENOUGH"), "{cash}", cost - cash);
    }
    // The total is kept in 64 bits until here and capped for the 32-bit field. The start callback
    // uses the field just to tell a paid challenge from a free one; the exact sums are already in
    // the text.
    c.cash = static_cast<int32_t>(std::min<int64_t>(cost, 2'000'000'000));
    return c;
}

ArenaUserUiDataPtr ArenaModule::rivalUiData(const RivalArena& rival) {
    auto ui = std::make_shared<ArenaUserUiData>();
    ui->userId = rival.readUserId();
    ui->userName = rival.readUserName();
    ui->userLevel = rival.readUserLevel();
    ui->fighting = rival.fightingNumber;
    // This rank comes back with the challenge click and is sent to the server as the rival's
    // index.
    ui->rank = rival.index;
    ui->isEnemy = rival.enemy;
    ui->societyName = rival.readSocietyName();
    // Empty slots stay in the list as null, so the heroes after them keep their places.
    for (const auto& h : rival.readHeroSlots()) ui->heroSlots.push_back(h ? h->readUiData() : nullptr);
    portraitsOf(rival.readUserIcon(), ui->smallResID, ui->commonResID);
    return ui;
}

std::vector<ArenaUserUiDataPtr> ArenaModule::rivalList(const UserArena& arena) {
    std::vector<ArenaUserUiDataPtr> out;
    for (const auto& r : arena.rivals)
        if (r) out.push_back(rivalUiData(*r));
    // Best place first, as smaller numbers are better; rivals of equal rank keep the order of the
    // record.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->rank < b->rank; });
    return out;
}

// Turns a wire report into the same user view that the rival list uses, plus the outcome and the
// change of position.
ArenaReportUiDataPtr ArenaModule::reportUiData(const DUserArenaBattleReportInfo& report) {
    auto user = std::make_shared<ArenaUserUiData>();
    user->userId = report.userId;
    user->userName = report.userName;
    user->userLevel = report.userLevel;
    user->societyName = report.societyName;
    user->fighting = report.rivalFightingNum;
    user->rank = report.index;
    std::string icon = report.userIcon;
    if (icon.empty()) icon = UserContainer::instance()->defaultIcon.value_or("");
    portraitsOf(icon, user->smallResID, user->commonResID);
    for (const auto& s : report.rivalHeroSlots) {
        if (!s) {
            user->heroSlots.push_back(nullptr);
            continue;
        }
        // The report carries a short hero record, so a temporary hero is filled from it to produce
        // the same view as a full one.
        auto hero = std::make_shared<Hero>();
        hero->initByMsgSimplyInfo(*s);
        user->heroSlots.push_back(hero->readUiData());
    }
    auto ui = std::make_shared<ArenaReportUiData>();
    ui->userData = user;
    ui->challengeTime = report.time;
    // Positive for a climb, as smaller positions are better: from 15 to 9 gives 6, from 9 to 15
    // gives -6.
    ui->rankChange = report.oldIndex - report.index;
    ui->isWin = report.win;
    return ui;
}

// Keeps the table's order and skips null rows; the result feeds the check for an unclaimed
// milestone.
std::vector<int32_t> ArenaModule::milestoneIndexes(const ArenaContainer& table) {
    std::vector<int32_t> out;
    for (const auto& p : table.indexPrices)
        if (p) out.push_back(p->index);
    return out;
}

std::vector<ArenaBonusUiDataPtr> ArenaModule::bonusList(const UserArena& arena, const ArenaContainer& table) {
    std::vector<ArenaBonusUiDataPtr> out;
    // The table lists the best place first, so walking it backwards puts the easiest milestone at
    // the top.
    for (auto it = table.indexPrices.rbegin(); it != table.indexPrices.rend(); ++it) {
        const auto& p = *it;
        if (!p) continue;
        auto ui = std::make_shared<ArenaBonusUiData>();
        // The index travels as text and is parsed back when the player claims the milestone.
        ui->id = std::to_string(p->index);
        ui->name = p->name;
        ui->resID = p->resId;
        // One number stands for all claims: a milestone counts as received when its index is at or
        // above the last claimed one. With milestones 1, 10, 100 and 500 and rewardIndex 100, the
        // rows 500 and 100 are received and 10 and 1 are not. A negative rewardIndex means nothing
        // has been claimed.
        ui->isReceive = arena.rewardIndex >= 0 && p->index >= arena.rewardIndex;
        ui->ruleCurAmount = arena.minIndex;
        ui->ruleMaxAmount = p->index;
        ui->bonusAry = designRewardViews(p->rewards);
        out.push_back(ui);
    }
    return out;
}

// --- the screen

void ArenaModule::showPanel() { NetMessageHelper::sendMsg(std::make_shared<CArenaGetDataRequest>(), EXPECT_DATA); }

// Brings the screen back without asking the server; just the two fighting numbers are recomputed,
// from the local teams.
void ArenaModule::showPanelDefault() {
    UIMain::instance()->showPanel(IPanelArena::ID, true);
    refreshFighting();
}

// The reply is what opens the screen, so showPanel has no visible effect until it arrives. A reply
// without a state record is dropped and the old record stays.
void ArenaModule::onGetDataResponse(const std::shared_ptr<SArenaGetDataResponse>& msg) {
    User* u = player();
    if (!u || !msg->info) return;
    u->arena->initByMsgUserArena(*msg->info);
    showMainPanel();
}

void ArenaModule::showMainPanel() {
    User* u = player();
    if (!u) return;
    // The panel is shown before it is looked up, because the lookup below needs it to exist.
    UIMain::instance()->showPanel(IPanelArena::ID, true);
    auto* p = panel();
    if (!p) {
        Utility::error(this, "showMainPanel: no arena screen");
        return;
    }
    const UserArena& a = *u->arena;
    auto table = ArenaContainer::instance();
    auto o = options();
    p->arenaUserList(rivalList(a));
    p->myRank(a.currIndex);
    auto band = table->readIndexRewards(a.currIndex);
    // A position outside the paid bands passes an empty list, so the rewards of an earlier
    // position are not left standing.
    p->dailyReward(band ? designRewardViews(band->rewards) : std::vector<RewardUiDataPtr>{});
    refreshFighting();
    p->setChallengeTimes(a.challengeRemainCount, o->freeChallengeAmount);
    // The record holds milliseconds and the table seconds: a wait of 300 s adds 300,000. The
    // factor is a double, so the product does not overflow a 32-bit integer.
    p->refreshTime(a.lastRefreshTime + o->rivalRefreshCdTime * 1000.0);
    p->arenaReportTipsIsVisible(a.hasNewReport);
    p->arenaBonusTipsVisible(a.hasNewBonus(milestoneIndexes(*table)));
}

void ArenaModule::copyAttackToDefence() {
    User* u = player();
    if (!u) return;
    auto attack = u->readTacticalData(TACTICAL_SLOTS_ARENA_ATTACK);
    auto defend = u->readTacticalData(TACTICAL_SLOTS_ARENA_DEFEND);
    // Fills a defence team that is still empty from the attack team. A defence with heroes in it
    // is not overwritten, and an empty attack team is not copied.
    if (attack && defend && defend->isEmpty() && !attack->isEmpty()) attack->clone(defend);
}

void ArenaModule::refreshFighting() {
    User* u = player();
    auto* p = panel();
    if (!u || !p) return;
    auto attack = u->readTacticalData(TACTICAL_SLOTS_ARENA_ATTACK);
    p->attackFighting(attack ? attack->fightingNumber() : 0);
    // The copy comes before the defence team is read, so a defence just filled from the attack
    // team shows its fighting number at once.
    copyAttackToDefence();
    auto defend = u->readTacticalData(TACTICAL_SLOTS_ARENA_DEFEND);
    p->myFighting(defend ? defend->fightingNumber() : 0);
}

void ArenaModule::onClickArenaRefresh() {
    User* u = player();
    if (!u) return;
    const int32_t limit = options()->rivalRefreshIndexLimit;
    // The limit itself still passes: with a limit of 1000, position 1000 may refresh and 1001 gets
    // the message without a request being sent.
    if (u->arena->currIndex > limit) {
        say(StringTableManager::replaceString2(text("ARENA_REFRESH_FAIL_INDEX_NOT_ENOUGH"), "{index}", limit));
        return;
    }
    NetMessageHelper::sendMsg(std::make_shared<CArenaRefreshRequest>(),
                              {SArenaRefreshResponse::MSG_NUM, SArenaCodeResponse::MSG_NUM});
}

void ArenaModule::onRefreshResponse(const std::shared_ptr<SArenaRefreshResponse>& msg) {
    User* u = player();
    if (!u || !msg->info) return;
    // The new state is stored before the screen is looked up, so it is kept even when the screen
    // is gone. A refresh then redraws the rivals, the attempts and the timer.
    u->arena->initByMsgUserArena(*msg->info);
    auto* p = panel();
    if (!p) return;
    auto o = options();
    p->arenaUserList(rivalList(*u->arena));
    p->setChallengeTimes(u->arena->challengeRemainCount, o->freeChallengeAmount);
    p->refreshTime(u->arena->lastRefreshTime + o->rivalRefreshCdTime * 1000.0);
}

void ArenaModule::onClickArenaTactical() {
    // Done before the formation opens, so a player without a defence team starts from the attack
    // team.
    copyAttackToDefence();
    FormationLink::get().setPanelType(0);
    // The save button stores the team and then calls its start callback with touch still blocked: the arena's
    // data request that follows gives touch back with its reply, and the screen shows the new fighting numbers.
    FormationLink::get().showPanel(
        TACTICAL_SLOTS_ARENA_DEFEND, [this](const amf::Value&) { showPanel(); },
        [this](const std::optional<TacticalHeroIds>& saved) {
            // A saved team leads to a new data request; without one the local screen is enough.
            if (saved) showPanel();
            else showPanelDefault();
        },
        {}, false, false);
    // The defence team changes only by its save button: backing out stores nothing.
    FormationLink::get().setSaveOnCancel(false);
}

// --- the challenge

void ArenaModule::onClickArenaChallenge(const ArenaUserUiDataPtr& rival) {
    User* u = player();
    if (!u || !rival) return;
    currentChallengeIndex_ = rival->rank;
    const UserArena& a = *u->arena;
    // Checked before the formation opens, so the player does not arrange a team for a challenge
    // that can no longer be bought. The price is worked out later, when the fight is started.
    if (a.challengeRemainCount <= 0) {
        const int32_t vip = u->topUpData ? u->topUpData->vipLevel : 0;
        if (a.challengeBuyCount >= buyAllowance(*options(), vip)) {
            // A row for the next VIP level means a higher level exists, so topping up is offered;
            // at the highest level a plain message is shown.
            if (VipContainer::instance()->readVipPrivilegeData(vip + 1)) {
                ConfirmModule::instance()->showAutoConfirm(
                    text("ARENA_CHALLENGE_MONEY_AMOUNT_LIMIT"), "",
                    ConfirmModule::ConfirmFn([](const amf::Value&) { TopBarFeatureLink::get().showTopUp(); }),
                    declined(), text("UI_ACTIVITY_CUMULATIVE_TOPUP_BTN"), text("UI_CANCEL_BTN_TXT"));
            } else {
                say(text("ARENA_CHALLENGE_MONEY_AMOUNT_LIMIT_VIP_MAX"));
            }
            return;
        }
    }
    onClickInstanceStartFight(currentChallengeIndex_, false);
}

void ArenaModule::onClickInstanceStartFight(int32_t rivalIndex, bool useCash) {
    User* u = player();
    if (!u) return;
    // The formation's start callback does not bring the target back, so it is kept here for
    // sendChallenge. The consent to pay is set anew with each start, so one given for an earlier
    // challenge does not carry over.
    challengeRivalIndex_ = rivalIndex;
    challengeUseCash_ = useCash;
    auto& formation = FormationLink::get();
    formation.setPanelType(TACTICAL_PANEL_TYPE_ARENA);
    formation.showPanel(
        TACTICAL_SLOTS_ARENA_ATTACK, [this](const amf::Value&) { cbTacticalStartFight(); },
        [this](const std::optional<TacticalHeroIds>&) { showPanelDefault(); }, {}, true, false);
    // The rival may be missing from the current list; its fighting number is then shown as 0.
    auto rival = u->arena->readRival(rivalIndex);
    auto attack = u->readTacticalData(TACTICAL_SLOTS_ARENA_ATTACK);
    formation.setFightingInfo(rival ? rival->fightingNumber : 0, attack ? attack->fightingNumber() : 0);
}

void ArenaModule::cbTacticalStartFight() {
    User* u = player();
    if (!u) return;
    const int32_t vip = u->topUpData ? u->topUpData->vipLevel : 0;
    // Priced at the moment of starting, with the server's clock, because the cooldown keeps
    // running while the player arranges the team.
    const Cost c = challengeCost(*u->arena, *options(), buyAllowance(*options(), vip), u->cash(), Utility::getServerTime());
    // Both tests are needed, as a stopped challenge has a price of 0 too. A free one goes out
    // without a dialog.
    if (c.cash <= 0 && !c.stop) {
        sendChallenge();
        return;
    }
    // The formation handed back with touch still blocked; the dialog needs it.
    UIMain::instance()->setRootTouchable(true);
    if (c.stop) {
        say(c.text);
        return;
    }
    // Too little cash leads to the top-up screen and sends no challenge; otherwise agreeing to the
    // price sends it.
    if (c.topUp)
        ConfirmModule::instance()->showPanel(
            c.text, ConfirmModule::ConfirmFn([](const amf::Value&) { TopBarFeatureLink::get().showTopUp(); }), declined());
    else
        ConfirmModule::instance()->showPanel(
            c.text, ConfirmModule::ConfirmFn([this](const amf::Value&) { onchallengeBuyComfirm(); }), declined());
}

void ArenaModule::onchallengeBuyComfirm() {
    // Set on the player's consent and before sending. The request carries this flag and no amount.
    challengeUseCash_ = true;
    sendChallenge();
}

void ArenaModule::sendChallenge() {
    auto req = std::make_shared<CArenaInstanceRewardRequest>();
    req->rivalIndex = challengeRivalIndex_;
    req->useCash = challengeUseCash_;
    NetMessageHelper::sendMsg(req, {SArenaInstanceRewardResponse::MSG_NUM, SArenaCodeResponse::MSG_NUM});
}

void ArenaModule::onInstanceRewardResponse(const std::shared_ptr<SArenaInstanceRewardResponse>& msg) {
    User* u = player();
    if (!u) return;
    // Counts as a loss until the settlement says otherwise.
    bLastWin_ = false;
    // The server has already granted the fight, so its cash balance and the attempt are booked
    // before the stage is looked up and hold even if that lookup fails.
    u->setCash(msg->remainCash, std::string(INDEX_REWARD_REASON));
    if (u->bonusData) ++u->bonusData->jjcTimes;
    auto stage = ArenaContainer::instance()->readInstanceData(msg->instanceId);
    if (!stage) {
        Utility::error(this, "onInstanceRewardResponse: no arena stage " + msg->instanceId);
        return;
    }
    // Kept in a member, so the team outlives this handler. A grant without a rival team yields a
    // new, unfilled one.
    rivalTactical_ = std::make_shared<UserTacticalData>();
    if (msg->rivalTactical) rivalTactical_->initByMsgDetailInfo(*msg->rivalTactical);
    // The first callback sends the settlement request when the fight is over; the second opens the
    // result once the win or loss animation has ended.
    enterRivalFight(msg->guid, TACTICAL_SLOTS_ARENA_ATTACK, stage, *rivalTactical_, options()->hpFactor,
                    [this](const std::string& guid, bool win) { onFightFinished(guid, win); },
                    [this](bool win) { onWinLoseAniFinished(win); });
}

void ArenaModule::onFightFinished(const std::string& guid, bool) {
    // The local verdict is not used: the server's settlement decides.
    auto req = std::make_shared<CArenaInstanceFightFinish>();
    req->guid = guid;
    // The request is held until settle() is called, so that checkReconnected can send it again
    // after a lost connection.
    finish_.send(req, {SArenaInstanceFightFinish::MSG_NUM, SArenaCodeResponse::MSG_NUM});
}

void ArenaModule::checkReconnected(const HeldRequest::Flushed& flushedMsgs) { finish_.resend(flushedMsgs); }

void ArenaModule::onInstanceFightFinishResponse(const std::shared_ptr<SArenaInstanceFightFinish>& msg) {
    // Released first, because onCodeResponse takes a settlement still held as a sign that the
    // battle has to be ended as a loss.
    finish_.settle();
    // The result and the verdict are stored before the animation starts, as its end callback reads
    // both.
    result_ = msg;
    User* u = player();
    if (msg->bWin && u && u->bonusData) ++u->bonusData->jjcSuccessTimes;
    bLastWin_ = msg->bWin;
    // The answer to a re-sent request can arrive when no battle is running; the animation is then
    // skipped and the arena record is still updated.
    if (auto fight = FightModule::instance(); fight->isFighting()) fight->playWinLoseAni(msg->bWin, 0);
    if (u && msg->arena) u->arena->initByMsgUserArena(*msg->arena);
}

void ArenaModule::onWinLoseAniFinished(bool) {
    // The callback's own flag is ignored in favour of the stored verdict. Closing the result
    // requests the arena state again.
    showRivalResult({.win = bLastWin_,
                     .tcId = TACTICAL_SLOTS_ARENA_ATTACK,
                     .back = [this] { showPanel(); },
                     .rewards = [this](FightResultUiData& data) {
                         if (!result_) return;
                         User* u = player();
                         for (const auto& r : result_->rewards) {
                             if (!r) continue;
                             // Crediting and listing happen in one pass, so the result screen
                             // shows the same rewards that are added to the player.
                             if (u) u->addReward(*r, std::string(REWARD_REASON));
                             data.recordResultUIData(r);
                         }
                     }});
}

// --- milestones and reports

void ArenaModule::onClickArenaBonus() {
    User* u = player();
    auto* p = panel();
    if (!u || !p) return;
    // Built from local data without a request, which lets the claim reply call this method again
    // to redraw the list.
    p->showBonus(bonusList(*u->arena, *ArenaContainer::instance()));
    p->myHighestRank(u->arena->minIndex);
}

void ArenaModule::onClickArenaReceiveBonus(const ArenaBonusUiDataPtr& bonus) {
    if (!bonus) return;
    auto req = std::make_shared<CArenaIndexRewardRequest>();
    try {
        // Reverses the to_string of bonusList. Text without a leading number, or a number out of
        // range, throws; the claim is then dropped with a debug line.
        req->index = std::stoi(bonus->id);
    } catch (const std::exception&) {
        Utility::debug(this, "milestone id is no number: " + bonus->id);
        return;
    }
    NetMessageHelper::sendMsg(req, {SArenaIndexRewardResponse::MSG_NUM, SArenaCodeResponse::MSG_NUM});
}

void ArenaModule::onIndexRewardResponse(const std::shared_ptr<SArenaIndexRewardResponse>& msg) {
    User* u = player();
    if (!u) return;
    u->addRewardList(&msg->rewards, std::string(INDEX_REWARD_REASON));
    // Must precede the redraw and the mark below, since both read it to tell claimed milestones
    // from open ones.
    u->arena->rewardIndex = msg->index;
    onClickArenaBonus();
    std::vector<RewardUiDataPtr> views;
    for (const auto& r : msg->rewards)
        if (r)
            if (auto ui = r->readUiData()) views.push_back(ui);
    auto& root = UIMain::instance();
    // Shown first, so that the cached panel exists when it is fetched to receive the rewards.
    root->showTop(PanelCommonGetBonus::ID);
    if (auto bonus = std::dynamic_pointer_cast<PanelCommonGetBonus>(root->cachedPanel(PanelCommonGetBonus::ID)))
        bonus->showGetBonus(views);
    if (auto* p = panel()) p->arenaBonusTipsVisible(u->arena->hasNewBonus(milestoneIndexes(*ArenaContainer::instance())));
}

void ArenaModule::onClickArenaReport() { NetMessageHelper::sendMsg(std::make_shared<CArenaShowReportsRequest>()); }

void ArenaModule::onShowReportsReponse(const std::shared_ptr<SArenaShowReportsResponse>& msg) {
    std::vector<ArenaReportUiDataPtr> list;
    for (const auto& r : msg->reports)
        if (r) list.push_back(reportUiData(*r));
    // Cleared when the reports arrive and not on the click, so a request without an answer keeps
    // the mark.
    if (User* u = player()) u->arena->hasNewReport = false;
    if (auto* p = panel()) p->showAreanReport(list);
}

// The message is empty: it sets the mark, and the reports themselves are fetched when the player
// opens them.
void ArenaModule::onNewReportReponse(const std::shared_ptr<SArenaNewReportResponse>&) {
    if (User* u = player()) u->arena->hasNewReport = true;
    if (auto* p = panel()) p->arenaReportTipsIsVisible(true);
}

void ArenaModule::onCodeResponse(const std::shared_ptr<SArenaCodeResponse>& msg) {
    const char* key = nullptr;
    // The general failure, the fighting-rival, the timeout and the challenge-count codes have no
    // text here and go just to the debug log.
    switch (msg->code) {
        case SArenaCodeResponse::FAIL_LEVEL_NOT_ENOUGH: key = "ARENA_FAIL_LEVEL_NOT_ENOUGH"; break;
        case SArenaCodeResponse::FAIL_INDEX_NOT_ENOUGH: key = "ARENA_FAIL_INDEX_NOT_ENOUGH"; break;
        case SArenaCodeResponse::FAIL_CD_TIME_LIMIT: key = "ARENA_FAIL_CD_LIMIT"; break;
        case SArenaCodeResponse::FAIL_FIGHTING_LIMIT: key = "ARENA_FAIL_FIGHTING_LIMIT"; break;
        case SArenaCodeResponse::FAIL_CASH_NO_ENOUGH: key = "ARENA_FAIL_CASH_NOT_ENOUGH"; break;
        default: break;
    }
    Utility::debug(this, "arena request refused, code " + std::to_string(msg->code));
    if (key) say(text(key));
    // A refused settlement leaves a battle that nothing would end (arena battles have no quit button): it ends
    // as a loss, and the held settlement stays for a re-login.
    if (finish_.held()) {
        bLastWin_ = false;
        if (auto fight = FightModule::instance(); fight->isFighting()) fight->playWinLoseAni(false, 0);
    }
}

}  // namespace vt
