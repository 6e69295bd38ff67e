/*
 * Runs the resource war on the client: it sends requests, applies replies to the player's
 * UserResourceWar and redraws the war screen from that state. Bread also regenerates locally on a
 * one-second timer. A raid goes from the search to the target view, the formation, the server's
 * grant, the battle and the finish request, then through the result screen back to the target or
 * the own point. targetResourceWar_ holds the raided player meanwhile, and msgCFightFinish_ and
 * msgSFightFinish_ carry a finished fight across those callbacks. Views read this shared state, so
 * replies are applied before drawing.
 */
#include "features/arena/ResourceWarModule.h"
// Modules live until the process ends (BaseModule keeps retired ones), so the callbacks handed to the
// formation, the battle, the dialogs and the result screen hold the module by plain pointer.

#include <algorithm>
#include <cmath>

#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "battle/flow/BattleStage.h"
#include "battle/flow/FightModule.h"
#include "battle/flow/RivalFight.h"
#include "battle/view/result/PanelFightResult.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "features/arena/ArenaModule.h"
#include "features/arena/ResourceWarContainer.h"
#include "frame/ConfirmModule.h"
#include "frame/FormationLink.h"
#include "model/hero/Hero.h"
#include "model/tables/VipContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "platform/runtime/Clock.h"
#include "screens/getbonus/PanelCommonGetBonus.h"

namespace vt {

namespace {

// Reward type codes for the price and stock figures that prop builds.
constexpr int32_t TYPE_MONEY = 100;
constexpr int32_t TYPE_CASH = 200;
constexpr int32_t TYPE_BREAD = 1000;
// Table times in hours and minutes are turned into milliseconds with these before they are added
// to server times.
constexpr double HOUR_MS = 3'600'000;
constexpr double MINUTE_MS = 60'000;

// Null while no player is loaded, so callers check it before touching state.
User* player() { return UserManager::instance().user.get(); }
// Null without a player or without a war state, so one check covers both.
UserResourceWar* war() {
    User* u = player();
    return u && u->resourceWar ? u->resourceWar.get() : nullptr;
}
std::shared_ptr<ResourceWarContainer> table() { return ResourceWarContainer::instance(); }
// Not null even when the table holds no options: a default record stands in, with timePerBread,
// breadMax and the refresh price at 0.
std::shared_ptr<ResourceWarData> options() {
    auto o = table()->resourceWarData;
    return o ? o : std::make_shared<ResourceWarData>();
}
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
void say(const std::string& t) { ConfirmModule::instance()->showPanel(t); }
// The answer no to giving up the held target: the dialog shows its cancel only for a callback, and it only closes.
ConfirmModule::ConfirmFn keepTarget() { return [](const amf::Value&) {}; }

// A request is settled by its own reply or by the shared error reply, so both numbers are awaited.
const std::vector<int32_t> expect(int32_t reply) { return {reply, SResourceWarErrorResponse::MSG_NUM}; }

// design is the reference figure and owned the current one. Prices with no stock to compare pass
// the same number twice.
RewardUiDataPtr prop(int32_t type, double design, double owned) {
    auto r = std::make_shared<RewardUiData>();
    r->type = type;
    r->designAmount = design;
    r->curAmount = owned;
    return r;
}

// Today's output of a point: the special reward of its level under the item id, as a view.
RewardUiDataPtr produceOf(int32_t level, const std::optional<std::string>& itemId) {
    // Null when the level, the item or its reward record is missing from the table.
    auto r = table()->readSResourceRewardData(level, itemId.value_or(""));
    return r && r->rewardData ? r->rewardData->readUiData() : nullptr;
}

std::shared_ptr<UserInfoUiData> summaryOf(const std::optional<std::string>& name, int32_t level,
                                          const std::optional<std::string>& society) {
    auto info = std::make_shared<UserInfoUiData>();
    info->nickName = name.value_or("");
    info->userLevel = level;
    info->societyName = society.value_or("");
    return info;
}

// Leaves type and stars as the caller set them when no band reaches the score, so callers pass in
// their fallback, which is copper with 0 stars on the point views.
void bandOf(int32_t score, int32_t& type, int32_t& stars) {
    if (auto band = options()->readIntegralData(score)) {
        type = band->type;
        stars = band->star;
    }
}

// Turns wire records into reports in reverse order, so the last record comes first. Null records
// are dropped, which lets readers of this list dereference each entry.
std::vector<UserResourceWarReportPtr> reportsOf(const std::vector<DUserResourceWarReportPtr>& records) {
    std::vector<UserResourceWarReportPtr> out;
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (!*it) continue;
        auto r = std::make_shared<UserResourceWarReport>();
        r->initByMsg(**it);
        out.push_back(std::move(r));
    }
    return out;
}

ResRobReportsUiDataPtr rowOf(const UserResourceWarReport& r) {
    auto row = std::make_shared<ResRobReportsUiData>();
    row->userInfo = summaryOf(r.name, r.level, r.socityName);
    // userInfo->id holds the report's id and userId the other player; a strike back with no target
    // held sends them as reportId and targetId.
    row->userInfo->id = r.id;
    row->userInfo->userId = r.userId;
    row->score = r.changeScore;
    row->accumulateDataAry = r.rewardDatas;
    row->pct = r.percent;
    // The emblem follows the integration stored in the report, while score above is only the
    // change.
    bandOf(r.integration, row->pointType, row->pointTypeLevel);
    row->lastTeam = r.lastTeam;
    return row;
}

}  // namespace

void ResourceWarModule::initDesignData() { ResourceWarContainer::registerClassAliases(); }

// Message classes are registered ahead of the handlers that receive them. Each handler applies one
// reply type, and errorResponse takes the refusals of all requests sent from here.
void ResourceWarModule::initNetwork() {
    registerResourceWarMessageClasses();
    addGameNetCallback<SResourceWarShowResponse>(&ResourceWarModule::showResponse);
    addGameNetCallback<SResourceWarErrorResponse>(&ResourceWarModule::errorResponse);
    addGameNetCallback<SResourceWarSearchTargetResponse>(&ResourceWarModule::searchTargetResponse);
    addGameNetCallback<SResourcePointUpgradeResponse>(&ResourceWarModule::pointUpResponse);
    addGameNetCallback<SResourceWarInstanceRewardResponse>(&ResourceWarModule::instanceRewardResponse);
    addGameNetCallback<SResourceWarReportResponse>(&ResourceWarModule::reportUpdateResponse);
    addGameNetCallback<SResourcePointGetRewardsResponse>(&ResourceWarModule::getRewardsResponse);
    addGameNetCallback<SResourceWarBuyBreadResponse>(&ResourceWarModule::buyBreadTimesResponse);
    addGameNetCallback<SResourceWarInstanceFightFinish>(&ResourceWarModule::onInstanceFightFinishResponse);
    addGameNetCallback<SResourceWarGetRobRewardResponse>(&ResourceWarModule::getRobRewardsResponse);
    addGameNetCallback<SResourceWarEndResponse>(&ResourceWarModule::robendWarResponse);
    addGameNetCallback<SResourceWarRefreshRewardsResponse>(&ResourceWarModule::refreshRewardsResponse);
}

// Binds the screen's events to handlers through two wrappers: plain drops the message, team takes
// the index out of a ResRobTeamEvent.
void ResourceWarModule::initUICallback() {
    using P = IPanelResRob;
    auto plain = [this](const char* event, void (ResourceWarModule::*fn)()) {
        bindGameUI(event, MessageFn([this, fn](const MessagePtr&) { (this->*fn)(); }));
    };
    auto team = [this](const char* event, void (ResourceWarModule::*fn)(int32_t)) {
        bindGameUI(event, MessageFn([this, fn](const MessagePtr& m) {
                       // A message of another class fails the cast and is ignored, so no handler
                       // runs without a real index.
                       if (auto e = std::dynamic_pointer_cast<ResRobTeamEvent>(m)) (this->*fn)(e->index);
                   }));
    };
    plain(P::EVENT_PANEL_RES_ROB_SEARCH_POINT_CLICK, &ResourceWarModule::onClickSearchPoint);
    plain(P::EVENT_PANEL_RES_ROB_POINT_LVUP_CLICK, &ResourceWarModule::onClickResPointLvup);
    plain(P::EVENT_PANEL_RES_ROB_RECEIVE_BONUSE_CLICK, &ResourceWarModule::onClickReceiveBonuse);
    team(P::EVENT_PANEL_RES_ROB_TACTICAL_CLICK, &ResourceWarModule::onClickTacticalResRob);
    plain(P::EVENT_PANEL_RES_ROB_END_ATTACK, &ResourceWarModule::onResRobEndAttack);
    team(P::EVENT_PANEL_RES_ROB_FIGHT_CLICK, &ResourceWarModule::onClickFight);
    bindGameUI(P::EVENT_PANEL_RES_ROB_REPORTS_ATTACK_VIEW_TACTICAL_CLICK, MessageFn([this](const MessagePtr&) {
                   Utility::debug(this, "onClickAttackReportsViewTactical");
               }));
    plain(P::EVENT_PANEL_RES_ROB_REPORTS_ATTACK_TAB_CLICK, &ResourceWarModule::onClickReportsAttack);
    plain(P::EVENT_PANEL_RES_ROB_REPORTS_DEFENSE_TAB_CLICK, &ResourceWarModule::onClickReportsDefense);
    bindGameUI(P::EVENT_PANEL_RES_ROB_REPORTS_DEFENSE_BACK_FIGHT_CLICK, MessageFn([this](const MessagePtr& m) {
                   if (auto e = std::dynamic_pointer_cast<ResRobReportsEvent>(m)) onClickReportsDefenseBackFight(e->reportsData);
               }));
    plain(P::EVENT_PANEL_RES_ROB_ENEMY_BACK_CLICK, &ResourceWarModule::onClickEnemyBack);
    plain(P::EVENT_PANEL_RES_ROB_RESULT_CONFIRM_CLICK, &ResourceWarModule::onClickResultConfirm);
    plain(P::EVENT_PANEL_RES_ROB_CHANGE_POINT, &ResourceWarModule::onClickChangeTarget);
    plain(P::EVENT_PANEL_RES_ROB_END_ATTACK_BTN_CLICK, &ResourceWarModule::onClickEndWar);
    plain(P::EVENT_PANEL_RES_ROB_TIME_REFRESH_CLICK, &ResourceWarModule::refreshRewards);
}

// Null when the war screen is not there or is of another class. The pointer does not keep the
// screen alive, so it is fetched anew for each use and not stored.
IPanelResRob* ResourceWarModule::panel() const {
    auto p = UIMain::instance()->getPanel(IPanelResRob::ID);
    return dynamic_cast<IPanelResRob*>(p.get());
}

// --- bread

void ResourceWarModule::onZoneLogin(int32_t playerLevel) {
    // Reads the table directly instead of through options(), so a missing options record starts no
    // timer; a player below openLevel gets none either.
    auto o = table()->resourceWarData;
    if (!o || playerLevel < o->openLevel) return;
    // At most one timer may run, as each tick takes a second off the countdown and two would halve
    // the wait.
    removeBreadTimer();
    addBreadTimer();
}

void ResourceWarModule::addBreadTimer() {
    // tick_ owns the timer, and resetting it ends the ticks.
    tick_ = GlobalTimer::instance().addOwnedTimerCallback(TimerFn(this, &ResourceWarModule::refreshBreadRecTime), 1000);
}

void ResourceWarModule::removeBreadTimer() { tick_.reset(); }

// Takes the passed seconds off breadRecTime and, once that reaches 0 or below, pays out all the
// bread that fell due.
void ResourceWarModule::refreshBreadRecTime() {
    const int64_t now = runtime::Clock::processMs();
    int64_t step = 1;
    // A tick counts as one second until more than 2000 ms have passed since the last; then the
    // whole seconds of the gap count, so a pause of 5400 ms takes 5. The first tick has no
    // predecessor and counts 1.
    if (lastBreadRefreshTime_ && now - *lastBreadRefreshTime_ > 2000) step = (now - *lastBreadRefreshTime_) / 1000;
    // Stored before the player check, so time spent without a war state is not charged to the next
    // one.
    lastBreadRefreshTime_ = now;
    UserResourceWar* w = war();
    if (!w) return;
    w->breadRecTime -= static_cast<double>(step);
    if (w->breadRecTime > 0) return;
    const int32_t per = options()->timePerBread;
    if (per <= 0) {
        // Without a regeneration time in the design data nothing falls due; the countdown rests at 0 instead of
        // dividing by zero.
        w->breadRecTime = 0;
        return;
    }
    // One bread for reaching 0 plus one per full period beyond it. With 300 s per bread and the
    // countdown at -650, floor(2.17) + 1 = 3 fall due and the countdown becomes -650 + 900 = 250.
    // It ends above 0 and at most one period long.
    const double n = std::floor(-w->breadRecTime / per) + 1;
    // The cap bounds the value before it becomes an integer; changeBread then limits the store to
    // breadMax.
    changeBread(static_cast<int64_t>(std::min(n, 2.0e9)), false);
    // The countdown advances by the whole n even when the store is full, so waiting time is not
    // saved up for later.
    w->breadRecTime += n * per;
    refreshTop();
}

// Adds bread for a positive amount and takes it for a negative one. The sum is made in 64 bits, so
// it cannot overflow before it is limited.
void ResourceWarModule::changeBread(int64_t amount, bool canExceedMax) {
    UserResourceWar* w = war();
    if (!w) return;
    const int64_t max = options()->breadMax;
    const int64_t bread = w->bread;
    int64_t next = bread + amount;
    if (!canExceedMax && next > max) {
        // A store already above the maximum is not cut back: with a maximum of 10 and 12 in store,
        // +1 leaves 12 and -1 gives 11. From 9, +3 stops at 10.
        if (bread > max) next = amount > 0 ? bread : next;
        else next = max;
    } else if (next < 0) {
        // Taking more than is there empties the store instead of leaving a debt.
        next = 0;
    }
    // MAX_BREAD holds even for callers that may exceed breadMax.
    w->bread = static_cast<int32_t>(std::min<int64_t>(next, UserResourceWar::MAX_BREAD));
}

// Shows bread against breadMax. It does nothing while the war screen is not open, so the timer and
// the reply handlers can call it at any time.
void ResourceWarModule::refreshTop() {
    UserResourceWar* w = war();
    if (!w || !UIMain::instance()->hasPanel(IPanelResRob::ID)) return;
    if (auto* p = panel()) p->topProp(prop(TYPE_BREAD, options()->breadMax, w->bread));
}

// Works from its arguments alone. With 2 bought, an allowance of 5 and prices 10, 20, 50 it gives
// 3 left at 50; with 3 bought, 2 are left and the price stays empty; at 5 bought it sets stop.
ResourceWarModule::BreadOffer ResourceWarModule::breadOffer(int32_t boughtToday, int32_t allowance,
                                                           const ResourceWarData& o) {
    BreadOffer offer;
    if (boughtToday >= allowance) {
        offer.stop = true;
        return offer;
    }
    offer.left = allowance - boughtToday;
    // The count bought so far is the index of the next price; a negative or too large count gives
    // none.
    if (boughtToday >= 0 && size_t(boughtToday) < o.buyBreadList.size()) offer.price = o.buyBreadList[size_t(boughtToday)];
    return offer;
}

void ResourceWarModule::showBreadOffer() {
    User* u = player();
    if (!u || !u->bonusData) return;
    auto& bonus = *u->bonusData;
    // The count has to be reset before breadOffer reads it, or purchases from before the daily
    // reset would use up today's allowance.
    if (Utility::checkDayTimePoint(bonus.lastResetEveryDayTime, 0, 0, 0)) bonus.buyBreadTimes = 0;
    // Without top-up data the player counts as VIP level 0, and without a privilege record the
    // allowance is 0, which leads to the refusal text.
    const int32_t vip = u->topUpData ? u->topUpData->vipLevel : 0;
    auto privilege = VipContainer::instance()->readVipPrivilegeData(vip);
    const BreadOffer offer = breadOffer(bonus.buyBreadTimes, privilege ? privilege->buyBreadTimes : 0, *options());
    if (offer.stop) {
        say(text("RESOURCEWAR_BUYBREAD_IS_NOT_ENOUGH"));
        return;
    }
    // A price list too short for today's count shows no figure; the server's answer decides the purchase.
    auto cost = prop(TYPE_CASH, offer.price.value_or(0), u->cash());
    ConfirmModule::instance()->showConsumeConfirm(
        StringTableManager::replaceString2(text("RESOURCEWAR_BUYBREAD_CONTENT"), "{count}", offer.left), nullptr,
        {cost}, ConfirmModule::ConfirmFn([](const amf::Value&) {
            NetMessageHelper::sendMsg(std::make_shared<CResourceWarBuyBreadRequest>(),
                                      expect(SResourceWarBuyBreadResponse::MSG_NUM));
        }));
}

void ResourceWarModule::buyBreadTimesResponse(const std::shared_ptr<SResourceWarBuyBreadResponse>& msg) {
    User* u = player();
    UserResourceWar* w = war();
    if (!u || !w) return;
    if (u->bonusData) {
        u->bonusData->lastResetEveryDayTime = msg->lastResetEveryDayTime;
        u->bonusData->buyBreadTimes = msg->buyBreadTimes;
    }
    // Bread and the purchase count are totals from the server, while consumeCash is a difference,
    // so cash goes through changeCash. Widening before the negation keeps it defined for every
    // 32-bit value.
    w->bread = msg->bread;
    u->changeCash(-int64_t{msg->consumeCash}, std::string(BUY_BREAD_REASON));
    refreshTop();
}

// --- rewards and views

std::vector<RewardUiDataPtr> ResourceWarModule::getRewardUiLists(const std::vector<DRewardInfoPtr>& rewards) {
    std::vector<RewardUiDataPtr> out;
    for (const auto& r : rewards) {
        // Null records and rewards without a view are skipped, so the result can be shorter than
        // the input but holds no nulls.
        if (!r) continue;
        auto view = r->readUiData();
        if (!view) continue;
        // The view shows a grant, so the current amount is set to the full one.
        view->curAmount = view->designAmount;
        out.push_back(std::move(view));
    }
    return out;
}

void ResourceWarModule::grantAndShow(const std::vector<DRewardInfoPtr>& rewards) {
    // Built first, as an empty result ends the method before a card opens.
    auto views = getRewardUiLists(rewards);
    if (views.empty()) return;
    auto& root = UIMain::instance();
    root->showTop(PanelCommonGetBonus::ID);
    if (auto bonus = std::dynamic_pointer_cast<PanelCommonGetBonus>(root->cachedPanel(PanelCommonGetBonus::ID)))
        bonus->showGetBonus(views);
    // Runs even when the card could not be found, so the grant does not depend on the screen.
    if (User* u = player()) u->addRewardList(&rewards, std::string(REWARD_REASON));
}

// Hands out the report lists of the current player. They are emptied when the user object differs
// from the one they were filled for, so a new login does not see the previous player's reports.
UserResourceWarReports& ResourceWarModule::reports() {
    const auto& user = UserManager::instance().user;
    if (reportsOwner_.lock() != user) {
        reports_ = {};
        // Only a weak reference is kept, so these lists do not hold an old user alive.
        reportsOwner_ = user;
    }
    return reports_;
}

void ResourceWarModule::addAttackReport(const DUserResourceWarReportPtr& report) {
    UserResourceWar* w = war();
    if (!w || !report) return;
    auto& list = reports().attackReports;
    // At MAX_ATTACK_REPORTS a new report is not added; the next list from the server replaces this
    // one whole.
    if (list.size() >= MAX_ATTACK_REPORTS) return;
    auto r = std::make_shared<UserResourceWarReport>();
    r->initByMsg(*report);
    list.push_back(std::move(r));
}

void ResourceWarModule::showRobResultView(int32_t teams, double pct, const std::vector<RewardUiDataPtr>& rewards,
                                          int32_t score, int32_t change) {
    auto* p = panel();
    if (!p) return;
    // The result part is shown first and then filled. score is the total after the raid, change
    // the part the raid made up.
    p->showResRobResult();
    auto& r = p->resRobResult();
    r.beatTeam(teams);
    r.getResPct(pct);
    r.getResAry(rewards);
    r.setScore(score, change);
}

// --- opening and the own point

void ResourceWarModule::showPanel() {
    // This only asks; the screen opens when showResponse arrives. Calling it again reloads the
    // whole state, which the formation and the enemy view's back button rely on.
    NetMessageHelper::sendMsg(std::make_shared<CResourceWarShowRequest>(), expect(SResourceWarShowResponse::MSG_NUM));
}

void ResourceWarModule::showResponse(const std::shared_ptr<SResourceWarShowResponse>& msg) {
    User* u = player();
    UserResourceWar* w = war();
    // A reply without the player's own record is ignored whole.
    if (!u || !w || !msg->userResourceWarInfo) return;
    w->initByMsg(msg->userResourceWarInfo);
    // The reply tells whether a raid is open, so a target held from before has to go even when no
    // new one comes.
    targetResourceWar_.reset();
    if (msg->targetResourceWarInfo) {
        targetResourceWar_ = std::make_shared<UserResourceWar>();
        targetResourceWar_->initByMsg(msg->targetResourceWarInfo);
    }
    // Updates a team the player already has; an unknown id is skipped.
    if (msg->tacticalInfo && !msg->tacticalInfo->id.empty())
        if (auto t = u->readTacticalData(msg->tacticalInfo->id)) t->initByMsgInfo(*msg->tacticalInfo);
    reports().attackReports = reportsOf(msg->attackWarReports);
    reports().defendReports = reportsOf(msg->defendWarReports);
    showVIew(*msg->userResourceWarInfo);
    // Rewards in this reply lead on to a result card for the last attack, opened after the own
    // point so that it lies over it.
    if (getRewardUiLists(msg->rewardInfos).empty()) return;
    grantAndShow(msg->rewardInfos);
    // The last wire record is used here; in the stored list the same record stands first, because
    // reportsOf reverses the order.
    if (msg->attackWarReports.empty() || !msg->attackWarReports.back()) return;
    UserResourceWarReport last;
    last.initByMsg(*msg->attackWarReports.back());
    showRobResultView(last.beatenTeams(), last.percent, last.rewardDatas, w->integration, last.changeScore);
}

// Draws the own point from the given record, but takes the player level, VIP level and defence
// teams from the local user and the upgrade condition from the stored war state, so that state has
// to be current.
void ResourceWarModule::showVIew(const DUserResourceWarInfo& shown) {
    User* u = player();
    UserResourceWar* w = war();
    if (!u || !w) return;
    // The screen has to be opened before panel() can return it.
    UIMain::instance()->showPanel(IPanelResRob::ID, true);
    auto* p = panel();
    if (!p) {
        Utility::error(this, "showVIew: no resource-war screen");
        return;
    }
    auto summary = summaryOf(shown.name, u->level, shown.socityName);
    summary->vipLevel = u->topUpData ? u->topUpData->vipLevel : 0;
    refreshTop();
    p->showMySelfResPoint();
    auto& my = p->mySelfPoint();
    my.pointLevel(shown.pointLevel);
    my.userInfo(summary);
    my.pointScore(shown.integration);
    my.produceData(produceOf(shown.pointLevel, shown.specialItemId));
    my.accumulateDataAry(shown.ownRewardInfos ? getRewardUiLists(*shown.ownRewardInfos) : std::vector<RewardUiDataPtr>{});
    int32_t type = IPanelResRob::POINT_TYPE_COPPER, stars = 0;
    bandOf(shown.integration, type, stars);
    my.setPointType(type, stars);
    auto point = table()->readResourcePointData();
    const double hours = point ? point->maxCumulativeTime : 0;
    // The point is full after maxCumulativeTime hours: 12 hours add 43,200,000 ms to the start.
    // Without a point record start and end are equal.
    my.setAccumulateTime(shown.startTime, shown.startTime + hours * HOUR_MS);
    // Each team shows three leads, from slots 0, 2 and 4; a slot without a hero stays as null to
    // keep its position. A missing or empty team passes an empty list.
    for (int32_t i = 0; i < 3; ++i) {
        std::vector<std::shared_ptr<HeroUiData>> leads;
        auto t = u->readTacticalData(DEFENCE_TEAMS[i]);
        if (t && !t->isEmpty())
            for (size_t s = 0; s < 6; s += 2) {
                auto slot = t->slot(s);
                auto hero = slot ? u->readHero(slot->id) : nullptr;
                leads.push_back(hero ? hero->readUiData() : nullptr);
            }
        my.setTeamAry(i, leads);
    }
    auto level = table()->readResourcePointLevelData(shown.pointLevel);
    const double upgrade = level ? level->upgradeMoney : 0;
    // A level missing from the table shows a price of 0.
    my.pointLvupData(prop(TYPE_MONEY, upgrade, upgrade));
    my.fightInfoNum(static_cast<int32_t>(reports().attackReports.size() + reports().defendReports.size()));
    if (auto own = table()->readResourcePointLevelData(w->pointLevel)) {
        // The player level needed is stored with the level being left, not the one aimed at, as in
        // onClickResPointLvup.
        if (u->level >= own->userLevel) my.setIsCanLvup(true);
        else my.setIsCanLvup(false, own->userLevel);
    }
    // A held target is shown with its end time, fightingStartTime plus protectTime: 30 minutes add
    // 1,800,000 ms.
    if (targetResourceWar_)
        my.setHaveEnmey(true, targetResourceWar_->fightingStartTime + options()->protectTime * MINUTE_MS);
    else
        my.setHaveEnmey(false);
}

void ResourceWarModule::onClickTacticalResRob(int32_t team) {
    // The index picks one of three defence teams, and a value outside 0 to 2 is dropped. Both ways
    // out of the formation reload the war, so the point is drawn with the team as it then stands.
    if (team < 0 || team > 2) return;
    FormationLink::get().setPanelType(0);
    FormationLink::get().showPanel(
        DEFENCE_TEAMS[team], [this](const amf::Value&) { showPanel(); },
        [this](const std::optional<TacticalHeroIds>&) { showPanel(); }, {}, false, false);
    // A defence team changes only by its save button: backing out stores nothing.
    FormationLink::get().setSaveOnCancel(false);
}

void ResourceWarModule::onClickResPointLvup() {
    User* u = player();
    UserResourceWar* w = war();
    if (!u || !w) return;
    auto level = table()->readResourcePointLevelData(w->pointLevel);
    if (!level) {
        Utility::debug(this, "no point level " + std::to_string(w->pointLevel) + " in the table");
        return;
    }
    // Both conditions are tested here, with the same texts a refusal from the server would show;
    // the request goes out only when both hold.
    if (u->level < level->userLevel) return say(errorText(SResourceWarErrorResponse::ERROR_USERLEVEL_NOENOUGH, w->pointLevel));
    if (u->money() < level->upgradeMoney) return say(errorText(SResourceWarErrorResponse::ERROR_MONEY_NOENOUGH, w->pointLevel));
    auto req = std::make_shared<CResourcePointUpgradeRequest>();
    req->level = w->pointLevel;
    NetMessageHelper::sendMsg(req, expect(SResourcePointUpgradeResponse::MSG_NUM));
}

void ResourceWarModule::pointUpResponse(const std::shared_ptr<SResourcePointUpgradeResponse>& msg) {
    User* u = player();
    UserResourceWar* w = war();
    if (!u || !w) return;
    // The reply carries no money figure: the price of the level the point leaves is taken here, as the server
    // took it, so the top bar shows what the player holds now.
    if (auto was = table()->readResourcePointLevelData(w->pointLevel); was && msg->level > w->pointLevel)
        u->setMoney(std::max(0.0, u->money() - was->upgradeMoney));
    w->startTime = msg->startTime;
    // Has to follow the charge above, which looks up the price by the old level. From level 3 to 4
    // the price of level 3 is taken, and a repeated reply for level 4 takes nothing.
    w->pointLevel = msg->level;
    w->specialItemId = msg->specialItemId;
    // Placed before the screen check, so the rewards are granted even when the screen has been
    // closed.
    grantAndShow(msg->dRewardInfos);
    auto* p = panel();
    if (!p) return;
    auto& my = p->mySelfPoint();
    my.produceData(produceOf(msg->level, msg->specialItemId));
    my.accumulateDataAry(getRewardUiLists(msg->ownRewardInfos));
    auto point = table()->readResourcePointData();
    my.setAccumulateTime(msg->startTime, msg->startTime + (point ? point->maxCumulativeTime : 0) * HOUR_MS);
    my.pointLevel(msg->level);
    auto level = table()->readResourcePointLevelData(msg->level);
    const double upgrade = level ? level->upgradeMoney : 0;
    my.pointLvupData(prop(TYPE_MONEY, upgrade, upgrade));
    // With the new level missing from the table, the earlier upgrade state stays on the screen.
    if (level) {
        if (u->level >= level->userLevel) my.setIsCanLvup(true);
        else my.setIsCanLvup(false, level->userLevel);
    }
}

void ResourceWarModule::onClickReceiveBonuse() {
    NetMessageHelper::sendMsg(std::make_shared<CResourcePointGetRewardsRequest>(),
                              expect(SResourcePointGetRewardsResponse::MSG_NUM));
}

void ResourceWarModule::getRewardsResponse(const std::shared_ptr<SResourcePointGetRewardsResponse>& msg) {
    if (UserResourceWar* w = war()) w->startTime = msg->startTime;
    // As in pointUpResponse, the grant does not wait for the screen to be there.
    grantAndShow(msg->dRewardInfos);
    auto* p = panel();
    if (!p) return;
    auto& my = p->mySelfPoint();
    // dRewardInfos has been paid out above; this list is what the point holds, counted from the
    // new start time.
    my.accumulateDataAry(getRewardUiLists(msg->ownRewardInfos));
    auto point = table()->readResourcePointData();
    my.setAccumulateTime(msg->startTime, msg->startTime + (point ? point->maxCumulativeTime : 0) * HOUR_MS);
}

void ResourceWarModule::refreshRewards() {
    NetMessageHelper::sendMsg(std::make_shared<CResourceWarRefreshRewardsRequest>(),
                              expect(SResourceWarRefreshRewardsResponse::MSG_NUM));
}

void ResourceWarModule::refreshRewardsResponse(const std::shared_ptr<SResourceWarRefreshRewardsResponse>& msg) {
    UserResourceWar* w = war();
    if (!w) return;
    // Only the score and the output item are replaced; pointLevel stays and still selects the
    // table level the item is looked up in.
    w->integration = msg->integration;
    w->specialItemId = msg->specialItemId;
    auto* p = panel();
    if (!p) return;
    auto& my = p->mySelfPoint();
    my.pointScore(msg->integration);
    my.produceData(produceOf(w->pointLevel, msg->specialItemId));
    my.accumulateDataAry(getRewardUiLists(msg->ownRewardInfos));
}

// --- reports

void ResourceWarModule::onClickReportsAttack() {
    // Remembers the open tab, so that the reply is drawn there.
    repoartAttackTag_ = true;
    auto req = std::make_shared<CResourceWarReportRequest>();
    req->type = CResourceWarReportRequest::TYPE_ATTACK;
    NetMessageHelper::sendMsg(req, expect(SResourceWarReportResponse::MSG_NUM));
}

void ResourceWarModule::onClickReportsDefense() {
    repoartAttackTag_ = false;
    auto req = std::make_shared<CResourceWarReportRequest>();
    req->type = CResourceWarReportRequest::TYPE_DEFEND;
    NetMessageHelper::sendMsg(req, expect(SResourceWarReportResponse::MSG_NUM));
}

void ResourceWarModule::reportUpdateResponse(const std::shared_ptr<SResourceWarReportResponse>& msg) {
    UserResourceWar* w = war();
    if (!w) return;
    auto list = reportsOf(msg->warReports);
    // The reply's type picks the stored list to replace, while the tab remembered at the click
    // decides where the rows are drawn.
    if (msg->type == CResourceWarReportRequest::TYPE_ATTACK) reports().attackReports = list;
    else reports().defendReports = list;
    auto* p = panel();
    if (!p) return;
    p->showResRobReports();
    std::vector<ResRobReportsUiDataPtr> rows;
    for (const auto& r : list) rows.push_back(rowOf(*r));
    if (repoartAttackTag_) p->robReports().showAttackList(rows);
    else p->robReports().showDefenseList(rows);
}

void ResourceWarModule::onClickEnemyBack() { showPanel(); }

// --- the attack

void ResourceWarModule::search(std::optional<std::string> targetId, std::optional<std::string> reportId) {
    // Both ids are optional: a plain search sends neither, a strike back names the player. The
    // held target changes only when searchTargetResponse arrives.
    auto req = std::make_shared<CResourceWarSearchTargetRequest>();
    req->targetId = std::move(targetId);
    req->reportId = std::move(reportId);
    NetMessageHelper::sendMsg(req, expect(SResourceWarSearchTargetResponse::MSG_NUM));
}

void ResourceWarModule::onClickSearchPoint() {
    // A held target is drawn again from local state, with no request.
    if (targetResourceWar_) return updateEnmeyPointView();
    User* u = player();
    if (!u) return;
    // The money is only checked here; it changes with the figure in the reply.
    if (u->money() < options()->refreshConsumeMoney)
        return say(errorText(SResourceWarErrorResponse::ERROR_MONEY_NOENOUGH, 0));
    search(std::nullopt, std::nullopt);
}

void ResourceWarModule::onClickChangeTarget() {
    // Without a held target there is nothing to give up, so no question is asked. Otherwise the
    // target stays unless the player confirms, and even then until the reply arrives.
    if (!targetResourceWar_) return search(std::nullopt, std::nullopt);
    ConfirmModule::instance()->showPanel(
        text("RESOURCEWAR_HAVE_TARGET"),
        ConfirmModule::ConfirmFn([this](const amf::Value&) { search(std::nullopt, std::nullopt); }), keepTarget());
}

void ResourceWarModule::onClickReportsDefenseBackFight(const ResRobReportsUiDataPtr& row) {
    if (!row || !row->userInfo) return;
    // Copied, as the dialog's callback can run after the row is gone.
    const std::string userId = row->userInfo->userId;
    if (!targetResourceWar_) return search(userId, row->userInfo->id);
    ConfirmModule::instance()->showPanel(
        text("RESOURCEWAR_HAVE_TARGET"),
        ConfirmModule::ConfirmFn([this, userId](const amf::Value&) { search(userId, std::nullopt); }), keepTarget());
}

void ResourceWarModule::searchTargetResponse(const std::shared_ptr<SResourceWarSearchTargetResponse>& msg) {
    User* u = player();
    UserResourceWar* w = war();
    if (!u || !w) return;
    // Target and own state belong together and are both replaced before drawing: the target view
    // takes the teams from the first and the raid's progress from the second.
    targetResourceWar_ = std::make_shared<UserResourceWar>();
    targetResourceWar_->initByMsg(msg->resourceWarInfo);
    w->initByMsg(msg->ownResourceWarInfo);
    updateEnmeyPointView();
    grantAndShow(msg->rewardInfos);
    // Clears the strike-back mark on the matching local report, so the list need not be fetched
    // again for it.
    if (msg->reportId)
        for (auto& r : reports().defendReports)
            if (r && r->id == *msg->reportId) r->isBeatBack = false;
    // This is a total, so it comes after grantAndShow; set earlier, money among the rewards would
    // be added on top of it.
    if (msg->money >= 0) u->setMoney(msg->money);
}

std::vector<EnmeyHeroUiDataPtr> ResourceWarModule::defenders(const UserResourceWar& target, size_t team,
                                                             const std::map<std::string, double>& hp) {
    std::vector<EnmeyHeroUiDataPtr> out;
    // A team index beyond the line-ups, or a null line-up, gives an empty list.
    if (team >= target.defendLineups.size() || !target.defendLineups[team]) return out;
    const auto& slots = target.defendLineups[team]->heroArray();
    // A line-up of three is read whole; other sizes are read at every second slot, so six give 0,
    // 2 and 4.
    const size_t step = slots.size() == 3 ? 1 : 2;
    for (size_t s = 0; s < slots.size(); s += step) {
        const auto& hero = slots[s];
        if (!hero) {
            // A hole stays in the list, so the heroes after it keep their positions.
            out.push_back(nullptr);
            continue;
        }
        auto d = std::make_shared<EnmeyHeroUiData>();
        d->hero = hero->readUiData();
        auto it = hp.find(hero->id);
        // A hero without a recorded fraction counts as full, which is 1.
        d->lastPct = it == hp.end() ? 1 : it->second;
        out.push_back(std::move(d));
    }
    return out;
}

// Draws the raid from two records. Identity, teams and score come from the target; loot, hit
// points, robbed share and fights made come from the player's own state, so both have to be
// current. Without a target or a screen it does nothing.
void ResourceWarModule::updateEnmeyPointView() {
    UserResourceWar* w = war();
    if (!w || !targetResourceWar_) return;
    auto* p = panel();
    if (!p) return;
    const UserResourceWar& t = *targetResourceWar_;
    auto o = options();
    p->showEnemyResPoint();
    auto& e = p->enemyPoint();
    e.pointLevel(t.pointLevel);
    e.userInfo(summaryOf(t.name, t.level, t.socityName));
    e.pointScore(t.integration);
    e.produceData(produceOf(t.pointLevel, t.specialItemId));
    e.accumulateDataAry(getRewardUiLists(w->rewardInfosMax));
    int32_t type = IPanelResRob::POINT_TYPE_COPPER, stars = 0;
    bandOf(t.integration, type, stars);
    e.setPointType(type, stars);
    for (int32_t i = 0; i < 3; ++i) e.setTeamAry(i, defenders(t, size_t(i), w->defendheroHpPct));
    e.changePointData(prop(TYPE_MONEY, o->refreshConsumeMoney, o->refreshConsumeMoney));
    e.attackLastTime(t.fightingStartTime + o->protectTime * MINUTE_MS);
    e.getPct(w->robPercent);
    e.getScore(w->changeScore);
    // The first figure is the fights left: after 1 fight it is MAX_FIGHTS - 1.
    e.setAttackTime(MAX_FIGHTS - w->fightCount, MAX_FIGHTS);
    e.attackNeedProp(prop(TYPE_BREAD, o->consumeEveryBattle, o->consumeEveryBattle));
    // Ending is offered only once at least one fight has been made.
    e.isShowEnd(w->fightCount > 0);
}

void ResourceWarModule::onClickFight(int32_t team) {
    UserResourceWar* w = war();
    if (!w || team < 0 || team > 2) return;
    // Bread is only checked here and is taken when the grant arrives in instanceRewardResponse.
    if (w->bread < 1) return showBreadOffer();
    if (w->fightCount >= MAX_FIGHTS) return say(errorText(SResourceWarErrorResponse::ERROR_OVER_TIMES, 0));
    // The start callback carries the team itself, so the formation needs no parameter.
    FormationLink::get().setPanelType(0);
    FormationLink::get().showPanel(
        TACTICAL_SLOTS_RESOURCEWAR_ATTACK, [this, team](const amf::Value&) { onAttackComfirm(team); },
        [this](const std::optional<TacticalHeroIds>&) { onAttackCannel(); }, {}, true, false);
    // The raid's line-up goes to the server with the fight alone: backing out stores nothing.
    FormationLink::get().setSaveOnCancel(false);
}

void ResourceWarModule::onAttackComfirm(int32_t team) {
    // The target may be gone by the time the formation confirms; then nothing is sent.
    if (!targetResourceWar_) return;
    auto req = std::make_shared<CResourceWarInstanceRewardRequest>();
    req->targetId = targetResourceWar_->userId;
    req->index = team;
    NetMessageHelper::sendMsg(req, expect(SResourceWarInstanceRewardResponse::MSG_NUM));
}

void ResourceWarModule::onAttackCannel() {
    // Opened before drawing, as updateEnmeyPointView does nothing without the screen.
    UIMain::instance()->showPanel(IPanelResRob::ID, true);
    updateEnmeyPointView();
}

// Builds starting hit points by hero id from the fractions kept in the own war state. A hero with
// a maximum of 1000, a fraction of 0.5 and a factor of 3 starts at 1500; a hero without a fraction
// gets no entry.
std::map<std::string, double> ResourceWarModule::initCurrHp(const std::vector<HeroPtr>& attackers,
                                                            const std::vector<HeroPtr>& defenders,
                                                            const UserResourceWar& own, double hpFactor) {
    std::map<std::string, double> out;
    auto carry = [&](const std::vector<HeroPtr>& heroes, const std::map<std::string, double>& fractions) {
        for (const auto& h : heroes) {
            if (!h) continue;
            auto it = fractions.find(h->id);
            if (it != fractions.end()) out[h->id] = h->readAttribute(Hero::PROP_MAX_HP) * it->second * hpFactor;
        }
    };
    carry(attackers, own.attackheroHpPct);
    carry(defenders, own.defendheroHpPct);
    return out;
}

void ResourceWarModule::instanceRewardResponse(const std::shared_ptr<SResourceWarInstanceRewardResponse>& msg) {
    User* u = player();
    UserResourceWar* w = war();
    if (!u || !w || !targetResourceWar_) return;
    auto o = options();
    // The grant is the point where the bread for a fight is paid; changeBread stops at 0 if the
    // local count is lower than the price.
    changeBread(-int64_t{o->consumeEveryBattle}, false);
    auto stage = table()->readInstanceData(msg->instanceId);
    if (!stage) {
        Utility::error(this, "instanceRewardResponse: no raid stage " + msg->instanceId);
        return;
    }
    // The fight counts as lost until the server's verdict arrives.
    bLastWin_ = false;
    // Kept in a member, so the rival's team outlives this handler while the fight goes on.
    rivalTactical_ = std::make_shared<UserTacticalData>();
    if (msg->rivalTactical) rivalTactical_->initByMsgDetailInfo(*msg->rivalTactical);
    enterRivalFight(msg->guid, TACTICAL_SLOTS_RESOURCEWAR_ATTACK, stage, *rivalTactical_, o->hpFactor,
                    [this](const std::string& guid, bool win) { onFightFinished(guid, win); },
                    [this](bool win) { onWinLoseAniFinished(win); });
    auto fight = FightModule::instance();
    std::vector<HeroPtr> attackers;
    if (auto attack = u->readTacticalData(TACTICAL_SLOTS_RESOURCEWAR_ATTACK)) attackers = attack->heroSlots;
    // The heroes enter with the hit points, and both sides with the rage, that the own war state
    // carries over between the fights of a raid.
    fight->mapInitHp = initCurrHp(attackers, rivalTactical_->heroSlots, *w, o->hpFactor);
    fight->currRageSetting = w->attackRage;
    fight->currEnemyRageSetting = w->defendRage;
}

void ResourceWarModule::onFightFinished(const std::string& guid, bool) {
    // The local verdict is not sent: the server decides from its own check of the fight.
    auto req = std::make_shared<CResourceWarInstanceFightFinish>();
    req->guid = guid;
    auto fight = FightModule::instance();
    // Without a battle stage both rages stay 0 in the request.
    if (fight->battleStg) {
        req->attackRage = fight->battleStg->totalRage();
        req->defendRage = fight->battleStg->enemyTotalRage();
    }
    // Marks a finish that awaits its answer; errorResponse ends the battle when a refusal comes
    // while this is set. It is set before sending, so an answer cannot find it missing.
    msgCFightFinish_ = req;
    NetMessageHelper::sendMsg(req, expect(SResourceWarInstanceFightFinish::MSG_NUM));
}

void ResourceWarModule::onInstanceFightFinishResponse(const std::shared_ptr<SResourceWarInstanceFightFinish>& msg) {
    // The finish is answered, so a later refusal belongs to another request and must not end a
    // battle.
    msgCFightFinish_.reset();
    UserResourceWar* w = war();
    if (w) w->initByMsg(msg->resourceWarInfo);
    if (targetResourceWar_) targetResourceWar_->integration = msg->intergration;
    // Held for onResultReturn, which runs only after the animation and the result screen when a
    // battle is on.
    msgSFightFinish_ = msg;
    instanceResponseMsg_ = msg;
    // onWinLoseAniFinished reads this instead of its own argument, so it has to be set before the
    // animation starts.
    bLastWin_ = msg->bWin;
    if (auto fight = FightModule::instance(); fight->isFighting()) fight->playWinLoseAni(msg->bWin, 0);
    else onResultReturn();  // no battle on the screen to end: straight back to the war
}

void ResourceWarModule::onWinLoseAniFinished(bool) {
    // Leaving the result screen runs onResultReturn, where the rewards are granted. The button to
    // challenge again is hidden, as the next fight is picked from the target view.
    showRivalResult({.win = bLastWin_,
                     .tcId = TACTICAL_SLOTS_RESOURCEWAR_ATTACK,
                     .back = [this] { onResultReturn(); },
                     .prepare = [](PanelFightResult& result) {
                         result.setIsShowBtn(true);
                         result.setIsShowChallengeAgain(false);
                     }});
}

void ResourceWarModule::onResultReturn() {
    auto msg = msgSFightFinish_;
    UIMain::instance()->showPanel(IPanelResRob::ID, true);
    UserResourceWar* w = war();
    if (msg && w) {
        grantAndShow(msg->rewardInfos);
        // A fight count of 0 in the state just received means the raid is closed: the target is
        // dropped and the own point is drawn with the result card over it. Otherwise the raid goes
        // on at the target view.
        if (w->fightCount == 0) {
            addAttackReport(msg->report);
            // Dropped before showVIew, which would otherwise still announce a held target.
            targetResourceWar_.reset();
            if (w->dResourceWarInfo) showVIew(*w->dResourceWarInfo);
            if (msg->report) {
                UserResourceWarReport r;
                r.initByMsg(*msg->report);
                showRobResultView(msg->successCount, r.percent, r.rewardDatas, w->integration, r.changeScore);
            }
        } else {
            updateEnmeyPointView();
        }
    }
    refreshTop();
    // Cleared so that a second return cannot grant the same rewards again.
    msgSFightFinish_.reset();
}

void ResourceWarModule::sendEnd(bool callBack) {
    auto req = std::make_shared<CResourceWarEndRequest>();
    req->isCallBack = callBack;
    // The screen's own end event names the target, taken from the player's record; the button's
    // request carries no id.
    if (callBack)
        if (UserResourceWar* w = war(); w && w->targetUserId && !w->targetUserId->empty()) req->targetId = w->targetUserId;
    NetMessageHelper::sendMsg(req, expect(SResourceWarEndResponse::MSG_NUM));
}

void ResourceWarModule::onClickEndWar() { sendEnd(false); }

void ResourceWarModule::onResRobEndAttack() { sendEnd(true); }

void ResourceWarModule::robendWarResponse(const std::shared_ptr<SResourceWarEndResponse>& msg) {
    UserResourceWar* w = war();
    // Without the player's state the reply is ignored and the held target stays.
    if (!w || !msg->resourceWarInfo) return;
    w->initByMsg(msg->resourceWarInfo);
    // The raid is over; showVIew below reads this to decide whether an enemy is shown.
    targetResourceWar_.reset();
    addAttackReport(msg->report);
    grantAndShow(msg->rewardInfos);
    // The own point goes under the card, so confirming the card leaves the player there.
    showVIew(*msg->resourceWarInfo);
    if (msg->report) {
        UserResourceWarReport r;
        r.initByMsg(*msg->report);
        showRobResultView(msg->successCount, r.percent, r.rewardDatas, msg->resourceWarInfo->integration, r.changeScore);
    }
}

void ResourceWarModule::getRobRewardsResponse(const std::shared_ptr<SResourceWarGetRobRewardResponse>& msg) {
    UserResourceWar* w = war();
    if (!w) return;
    w->initByMsg(msg->resourceWarInfo);
    grantAndShow(msg->rewardInfos);
    // Read before the reset below, so the next search can name the target just left. With no
    // target held, the id kept from earlier is sent.
    if (targetResourceWar_) lastTargetId_ = targetResourceWar_->userId;
    targetResourceWar_.reset();
    // Goes straight on to a new search; its reply sets the next target and draws it.
    auto req = std::make_shared<CResourceWarSearchTargetRequest>();
    req->lastTargetId = lastTargetId_;
    NetMessageHelper::sendMsg(req, expect(SResourceWarSearchTargetResponse::MSG_NUM));
}

void ResourceWarModule::onClickResultConfirm() {
    if (auto* p = panel()) p->hideResult();
}

// --- errors

std::string ResourceWarModule::errorText(int32_t code, int32_t pointLevel) {
    using E = SResourceWarErrorResponse;
    // Built once, on the first call. It holds only the keys, so the texts themselves are read anew
    // at each call.
    static const std::map<int32_t, const char*> keys = {
        {E::ERROR_USERLEVEL_NOENOUGH, "RESOURCEWAR_ERROR_USERLEVEL_NOENOUGH"},
        {E::ERROR_MONEY_NOENOUGH, "RESOURCEWAR_ERROR_MONEY_NOENOUGH"},
        {E::ERROR_INTERVALTIME_NOENOUGH, "RESOURCEWAR_ERROR_INTERVALTIME_NOENOUGH"},
        {E::ERROR_FIGHTING, "RESOURCEWAR_ERROR_FIGHTING"},
        {E::ERROR_BREAD_NOENOUGH, "RESOURCEWAR_ERROR_BREAD_NOENOUGH"},
        {E::ERROR_NO_TARGET, "RESOURCEWAR_ERROR_NO_TARGET"},
        {E::ERROR_OVERDUE, "RESOURCEWAR_ERROR_OVERDUE"},
        {E::ERROR_OVER_TIMES, "RESOURCEWAR_ERROR_OVER_TIMES"},
        {E::ERROR_OVER_BUYBREAD_TIMES, "RESOURCEWAR_BUYBREAD_IS_NOT_ENOUGH"},
        {E::ERROR_CASH_NOENOUGH, "RESOURCEWAR_BUYBREAD_CASH_IS_NOT_ENOUGH"},
        {E::ERROR_CHANGE_TARGET, "RESOURCEWAR_ERROR_CHANGE_TARGET"},
        {E::ERROR_END_TARGET, "RESOURCEWAR_ERROR_END_TARGET"},
        {E::ERROR_ENDTIME, "RESOURCEWAR_ERROR_ENDTIME"},
        {E::ERROR_REPEAT_TARGET, "RESOURCEWAR_ERROR_REPEAT_TARGET"},
        {E::ERROR_REPEAT_BEATBACK, "RESOURCEWAR_ERROR_REPEAT_BEATBACK"},
        {E::ERROR_ROBBED_MAX, "RESOURCEWAR_ERROR_ROBBED_MAX"},
        {E::ERROR_POINT_MAX_LEVEL, "RESOURCEWAR_ERROR_POINT_MAX_LEVEL"},
        {E::ERROR_ALREADY_SUCCESS, "RESOURCEWAR_ERROR_ALREADY_SUCCESS"},
        {E::ERROR_OPENLEVEL_NOENOUGH, "RESOURCEWAR_ERROR_OPENLEVEL_NOENOUGH"},
        {E::ERROR_NOT_SEARCH_TARGET, "RESOURCEWAR_ERROR_NOT_SEARCH_TARGET"},
    };
    auto it = keys.find(code);
    // An empty text marks a code without an entry, and errorResponse then logs it instead of
    // opening a dialog.
    if (it == keys.end()) return "";
    std::string t = text(it->second);
    switch (code) {
        case E::ERROR_USERLEVEL_NOENOUGH: {
            // The placeholder gets the player level needed at pointLevel. Other codes ignore that
            // argument, so callers with no level at hand pass 0; a level missing from the table
            // shows 0.
            auto level = table()->readResourcePointLevelData(pointLevel);
            return StringTableManager::replaceString2(t, "{level}", level ? level->userLevel : 0);
        }
        case E::ERROR_INTERVALTIME_NOENOUGH: {
            auto point = table()->readResourcePointData();
            return StringTableManager::replaceString2(t, "{count}", point ? point->minIntervalTime : 0);
        }
        case E::ERROR_OPENLEVEL_NOENOUGH:
            return StringTableManager::replaceString2(t, "{level}", options()->openLevel);
        default: return t;
    }
}

void ResourceWarModule::errorResponse(const std::shared_ptr<SResourceWarErrorResponse>& msg) {
    UserResourceWar* w = war();
    // Without a war state, level 1 is used for the text.
    const std::string t = errorText(msg->code, w ? w->pointLevel : 1);
    if (t.empty()) {
        Utility::debug(this, "resource-war request refused, code " + std::to_string(msg->code));
        return;
    }
    say(t);
    // A refused finish leaves a battle that nothing would end (raids have no quit button): it ends as a loss.
    if (msgCFightFinish_) {
        // Cleared before the animation, so another refusal does not end the battle a second time.
        msgCFightFinish_.reset();
        bLastWin_ = false;
        if (auto fight = FightModule::instance(); fight->isFighting()) fight->playWinLoseAni(false, 0);
    }
}

}  // namespace vt
