/*
 * Runs the activity hub: it asks the server for the running activities, builds a tab for each one
 * the design knows, and fills the pane of the chosen tab from the design table and the player's
 * record. A click on a claim button remembers the clicked row and sends a request; the reply
 * updates the player's record, grants the rewards and redraws that row. The remembered row and the
 * current top-up and consume ids link a click to its later reply, so a refresh has to come before
 * a cumulative claim. Times come from the server's clock.
 */
#include "features/activity/OperatingActivityModule.h"

#include <algorithm>
#include <cmath>

#include "app/base/LocaleText.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "features/activity/SevenDayLoginModule.h"
#include "frame/ConfirmModule.h"
#include "frame/MainModule.h"
#include "model/tables/NoticeContainer.h"
#include "model/user/User.h"
#include "model/user/UserManager.h"
#include "platform/runtime/IntCut.h"
#include "screens/getbonus/PanelCommonGetBonus.h"

namespace vt {

namespace {

constexpr double DAY_MS = 86'400'000;

// Can be null, so the handlers test it before they touch the record.
User* player() { return UserManager::instance().user.get(); }
std::shared_ptr<OperatingActivityContainer> table() { return OperatingActivityContainer::instance(); }

// Gives null for a message of another class, which the click handlers treat as nothing to do.
template <class T>
std::shared_ptr<T> as(const MessagePtr& msg) {
    return std::dynamic_pointer_cast<T>(msg);
}

template <class T>
bool contains(const std::vector<T>& list, const T& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// A player without a map, or without an entry for this configure, has claimed nothing. The key is
// the configure id, so two schedules of the same activity keep separate claims.
bool claimed(const std::optional<ClaimedGrades>& map, const std::string& configureId, int32_t grade) {
    if (!map) return false;
    auto it = map->find(configureId);
    return it != map->end() && contains(it->second, grade);
}

// Null rewards and rewards without a card are left out, so the result can be shorter than the
// input and its positions must not be matched back to the reward list.
template <class R>
RewardCards cardsOf(const std::vector<R>& list) {
    RewardCards out;
    for (const auto& r : list)
        if (r)
            if (auto v = r->readUiData()) out.push_back(v);
    return out;
}

// The panel is brought up first and then taken from the cache to receive its cards. If the cached
// panel is missing or of another class, the cards are dropped without an error.
void showGetBonus(const RewardCards& cards) {
    auto root = UIMain::instance();
    root->showTop(PanelCommonGetBonus::ID);
    if (auto bonus = std::dynamic_pointer_cast<PanelCommonGetBonus>(root->cachedPanel(PanelCommonGetBonus::ID)))
        bonus->showGetBonus(cards);
}

// Adds the rewards to the local player and redraws the top bar so that it shows the new amounts.
// The reply handlers call it once per reply; a second call would add the same rewards again.
void grant(const ActivityRewardInfos& rewards, const char* reason) {
    if (User* u = player()) u->addRewardList(&rewards, std::string(reason));
    MainModule::instance()->refreshTop();
}

double now() { return Utility::getServerTime(); }

}  // namespace

// An unknown id gives nullopt. A known notice can still come back with a null configure, when its
// value is not a typed object or is of another class, so callers check both.
std::optional<ActivityNotice> activityNoticeOf(const std::string& id) {
    auto n = NoticeContainer::instance()->readNoticeData(id);
    if (!n) return std::nullopt;
    ActivityNotice out{n, nullptr};
    if (n->configure.isTyped()) out.configure = std::dynamic_pointer_cast<OperatingActivityConfigure>(n->configure.asTyped());
    return out;
}

void OperatingActivityModule::initDesignData() { OperatingActivityContainer::registerClassAliases(); }

// Registers the message classes before the callbacks that receive them. The set also covers the
// seven-day and first top-up messages, but no callback for their replies is added here.
void OperatingActivityModule::initNetwork() {
    registerOperatingActivityMessageClasses();
    addGameNetCallback<SActivityErrorResponse>(&OperatingActivityModule::onError);
    addGameNetCallback<SActivityRefreshAllResponse>(&OperatingActivityModule::onRefreshAllResponse);
    addGameNetCallback<SActivityAccumulateGetRewardsResponse>(&OperatingActivityModule::onAccumulateGetRewards);
    addGameNetCallback<SActivityLevelRewardsResponse>(&OperatingActivityModule::onLevelRewards);
    addGameNetCallback<SActivityFundRewardsResponse>(&OperatingActivityModule::onFundRewards);
    addGameNetCallback<SActivityFundBuyResponse>(&OperatingActivityModule::onFundBuy);
    addGameNetCallback<SActivityLoginGetRewardsResponse>(&OperatingActivityModule::onLoginRewards);
    addGameNetCallback<SActivityUserLevelRewardsResponse>(&OperatingActivityModule::onUserLevelRewards);
    addGameNetCallback<SActivityPassInstanceRewardsResponse>(&OperatingActivityModule::onPassInstanceRewards);
    addGameNetCallback<SActivityTrainingGetRewardsResponse>(&OperatingActivityModule::onTrainingRewards);
}

void OperatingActivityModule::initUICallback() {
    using P = IPanelActivity;
    // Handlers share one signature, so a single helper can bind a member function to an event
    // name. The top-up buttons of several panes lead to the same onOpenTopUp.
    auto bind = [this](const char* name, void (OperatingActivityModule::*fn)(const MessagePtr&)) {
        bindGameUI(name, MessageFn(this, fn));
    };
    bind(P::EVENT_PANEL_ACTIVITY_CHANGE_TAB_CLICK, &OperatingActivityModule::onChangeActivityTab);
    bind(P::EVENT_PANEL_ACTIVITY_FIRST_TOPUP_BTN_CLICK, &OperatingActivityModule::onOpenTopUp);
    bind(P::EVENT_PANEL_ACTIVITY_FIRST_TOPUP_RECEIVE_BTN_CLICK, &OperatingActivityModule::onClickFirstTopUpReceive);
    bind(P::EVENT_PANEL_ACTIVITY_CUMULATIVE_TOPUP_RECEIVE_BTN_CLICK,
         &OperatingActivityModule::onClickReceiveCumulativeTopUp);
    bind(P::EVENT_PANEL_ACTIVITY_CUMULATIVE_TOPUP_BTN_CLICK, &OperatingActivityModule::onOpenTopUp);
    bind(P::EVENT_PANEL_ACTIVITY_CUMULATIVE_CONSUM_RECEIVE_BTN_CLICK,
         &OperatingActivityModule::onClickReceiveCumulativeConsum);
    bind(P::EVENT_PANEL_ACTIVITY_CUMULATIVE_CONSUM_BTN_CLICK, &OperatingActivityModule::onOpenTopUp);
    bind(P::EVENT_PANEL_ACTIVITY_BATTLE_BTN_CLICK, &OperatingActivityModule::onClickBattleBtn);
    bind(P::EVENT_PANEL_ACTIVITY_OPEN_SHOP_BTN_CLICK, &OperatingActivityModule::onClickOpenShopBtn);
    bind(P::EVENT_PANEL_ACTIVITY_BACK_FIRST_TOPUP_CLICK, &OperatingActivityModule::onRefreshFirstView);
    bind(P::EVENT_PANEL_ACTIVITY_BACK_CUMULATIVE_TOPUP_CLICK, &OperatingActivityModule::onRefreshAccumulateTopUp);
    bind(P::EVENT_PANEL_ACTIVITY_FUND_RECEIVE_BTN_CLICK, &OperatingActivityModule::onClickFundReceive);
    bind(P::EVENT_PANEL_ACTIVITY_FUND_INPOUR_BTN_CLICK, &OperatingActivityModule::onOpenTopUp);
    bind(P::EVENT_PANEL_ACTIVITY_FUND_BUY_BTN_CLICK, &OperatingActivityModule::onClickFundBuy);
    bind(P::EVENT_PANEL_ACTIVITY_TRAIN_RECEIVE_BTN_CLICK, &OperatingActivityModule::onClickTrainReceive);
    bind(P::EVENT_PANEL_ACTIVITY_CASH_SIGN_TOPUP_BTN_CLICK, &OperatingActivityModule::onOpenTopUp);
    bind(P::EVENT_PANEL_ACTIVITY_LEVEL_RECEIVE_BTN_CLICK, &OperatingActivityModule::onClickLevelReceive);
    bind(P::EVENT_PANEL_ACTIVITY_INSTANCE_RECEIVE_BTN_CLICK, &OperatingActivityModule::onClickInstanceReceive);
}

// Null when there is no such panel or it is not an activity panel. The raw pointer does not keep
// the panel alive, so it is fetched again on each use and must not be stored.
IPanelActivity* OperatingActivityModule::panel() const {
    return dynamic_cast<IPanelActivity*>(UIMain::instance()->getPanel(IPanelActivity::ID).get());
}

IActivityPane* OperatingActivityModule::pane(int32_t kind) const {
    auto* p = panel();
    return p ? p->pane(kind) : nullptr;
}

// Shows nothing by itself: it asks for the hub's state, and onRefreshAllResponse opens the panel
// when the answer arrives.
void OperatingActivityModule::showPanel() {
    NetMessageHelper::sendMsg(std::make_shared<CActivityRefreshRequest>(CActivityRefreshRequest::TYPE_HUB),
                              {SActivityRefreshAllResponse::MSG_NUM});
}

// Looks in the activity table alone and does not fall back to the notices as paneOf does. No id or
// an unknown id answers false.
bool OperatingActivityModule::checkActivityIsOpen(const std::optional<std::string>& configureId) const {
    if (!configureId) return false;
    auto c = table()->readConfigureDate(*configureId);
    return c && c->isOpen(OperatingActivityLink::get().currentZoneId(), now());
}

// Stays true until the first top-up gift has been claimed, and also while there is no player.
bool OperatingActivityModule::activityTipsVisible() const {
    User* u = player();
    return !u || u->operatingActivity->firstTopUpState != ActivityFirstTopUpData::ALREADY_GET;
}

// --- view records

std::string OperatingActivityModule::lastTimeText(int32_t minutes, int32_t blanks) {
    // Days and hours are shown together, minutes only when less than an hour is left. 1500 minutes
    // give 1 day and 1 hour; 1445 give just 1 day, the 5 minutes being dropped; 45 give 45
    // minutes. Zero or a negative value leaves the label and its blanks alone.
    const auto& t = StringTableManager::instance();
    // A negative count is raised to 0 first, since converted to size_t it would become a huge
    // length.
    std::string out = t.UI_ACTIVITY_LAST_TIME_TXT + std::string(static_cast<size_t>(std::max(0, blanks)), ' ');
    if (minutes < 0) return out;
    const int32_t d = minutes / 1440, h = (minutes - 1440 * d) / 60, m = minutes - 1440 * d - 60 * h;
    if (d > 0) out += std::to_string(d) + t.UI_LOGIN_BONUS_DAY_02;
    if (h > 0) out += std::to_string(h) + t.UI_FOREST_BOSS_BONUS_RECEIVE_LAST_TIME_HOUR;
    if (d == 0 && h == 0 && m > 0) out += std::to_string(m) + t.UI_FOREST_BOSS_BONUS_RECEIVE_LAST_TIME_MIN;
    return out;
}

std::vector<ActivityTabUiDataPtr> OperatingActivityModule::buildTabs(const std::vector<std::string>& listed,
                                                                     const std::string& shownId, double at) {
    auto t = table();
    // One group per tab state, indexed by the state itself, so the ACTIVITY_ constants used below
    // must stay within 0 to 2. Their numeric order is also the order of the groups on the screen.
    std::vector<ActivityTabUiDataPtr> groups[3];
    for (const auto& id : listed) {
        OperatingActivityConfigurePtr c;
        std::string name;
        bool recommended = false;
        // The activity table is asked first; it never answers with a notice, so the notices are
        // searched only when it has no record.
        if (auto record = t->readActivityData(id)) {
            c = t->readConfigureDate(id);
            name = record->name;
            recommended = record->isRecommon;
        } else if (auto n = activityNoticeOf(id)) {
            c = n->configure;
            name = n->record->name;
            recommended = n->record->isRecommon;
        }
        if (!c) {
            // A listed activity the design lacks cannot be shown; the others still are.
            Utility::debug("OperatingActivityModule", "活动缺少设计数据: " + id);
            continue;
        }
        auto tab = std::make_shared<ActivityTabUiData>();
        tab->id = c->id;
        tab->name = name;
        tab->isSelected = tab->id == shownId;
        // A schedule without an end counts as 0 minutes and therefore sorts ahead of the tabs in
        // its group that still have time left.
        tab->lastTime = c->endTime ? c->minutesLeft(at) : 0;
        // Being new wins over being recommended: a recommended activity joins the recommended
        // group only after its first 24 hours.
        if (c->startTimeRange && c->isNew(at)) tab->state = ActivityTabUiData::ACTIVITY_NEW;
        else tab->state = recommended ? ActivityTabUiData::ACTIVITY_RECOMME : ActivityTabUiData::ACTIVITY_COMMON;
        groups[tab->state].push_back(tab);
    }
    std::vector<ActivityTabUiDataPtr> out;
    for (auto& g : groups) {
        // Least time left first, then by id. Tabs b with 30 minutes, a with 0 and c with 30 come
        // out as a, b, c.
        std::stable_sort(g.begin(), g.end(), [](const auto& a, const auto& b) {
            if (a->lastTime != b->lastTime) return a->lastTime < b->lastTime;
            return LocaleText::compare(a->id, b->id) < 0;
        });
        out.insert(out.end(), g.begin(), g.end());
    }
    return out;
}

// The grade's threshold serves as target, as row id and as the key for the claimed test, so
// thresholds must differ within one activity. The current amount is not capped at the target,
// unlike the training and level rows: 700 spent against a target of 500 stays 700.
ActivityCumulativeUiDataPtr OperatingActivityModule::readActivityCumulativeUiData(const ActivityAccumulateRewards& grade,
                                                                                   const std::string& configureId,
                                                                                   const User& u, bool isConsume) {
    auto row = std::make_shared<ActivityCumulativeUiData>();
    const auto& state = *u.operatingActivity;
    row->targetCumulative = grade.accumulateNumber;
    row->id = std::to_string(grade.accumulateNumber);
    row->bonusList = cardsOf(grade.rewards);
    row->isConsume = isConsume;
    row->curCumulative = isConsume ? state.consumeCash : state.topUpCash;
    row->isReceive = claimed(isConsume ? state.consumeGetRewards : state.topUpGetRewards, configureId,
                             grade.accumulateNumber);
    return row;
}

// Counts spans of 24 hours from the purchase, not calendar days, and the first span is day 1. At
// 36 hours after the purchase, 1.5 is floored to 1 and the result is 2. Without a purchase the day
// is 0; the negated test also catches a time that is not a number.
int32_t OperatingActivityModule::fundDay(double fundStarTime, double at) {
    if (!(fundStarTime > 0)) return 0;
    return runtime::cutToInt32(std::floor((at - fundStarTime) / DAY_MS)) + 1;
}

// The first failing test decides, in the order VIP level, earlier purchase, cash. Both out
// pointers may be null. The VIP level is written in every case, the shortage is above 0 only in
// the cash state: a price of 500 with 320 cash gives 180.
int32_t OperatingActivityModule::fundBuyState(const User& u, const ActivityFundData& fund, int32_t* vipLevel,
                                              int32_t* cashShort) {
    if (vipLevel) *vipLevel = u.topUpData->vipLevel;
    if (cashShort) *cashShort = 0;
    if (u.topUpData->vipLevel < fund.needVipLevel) return IPanelActivity::FUND_BUY_STATE_VIP;
    if (u.operatingActivity->fundStarTime > 0) return IPanelActivity::FUND_BUY_STATE_ALREADY;
    if (u.cash() < fund.cashPrice) {
        if (cashShort) *cashShort = fund.cashPrice - u.cash();
        return IPanelActivity::FUND_BUY_STATE_CASH;
    }
    return IPanelActivity::FUND_BUY_STATE_CAN;
}

// Computes the rows anew from the player's record and the given time, so onFundBuy can call it
// again right after the purchase to get the new states.
std::vector<FundUiDataPtr> OperatingActivityModule::fundRows(const User& u, const ActivityFundData& fund, double at) {
    const auto& state = *u.operatingActivity;
    const bool bought = state.fundStarTime > 0;
    const int32_t day = bought ? fundDay(state.fundStarTime, at) : 0;
    std::vector<FundUiDataPtr> rows;
    for (const auto& [key, r] : fund.fundRewards) {
        if (!r) continue;
        auto row = std::make_shared<FundUiData>();
        row->level = r->level;
        row->id = std::to_string(r->level);
        row->name = r->name;
        row->description = r->description;
        row->receiveCash = std::make_shared<RewardUiData>();
        row->receiveCash->type = CASH_CARD_TYPE;
        // A claimed row stays claimed whatever else holds, and without the purchase no other row
        // can be ready. After that both the level and the fund day must be reached. For a row with
        // level 30 and day 3, a player of level 32 is on day 2 after 47 hours and must wait; after
        // 50 hours it is day 3 and the row can be claimed.
        if (contains(state.fundGetRewards, r->level)) row->state = FundUiData::STATE_RECEIVE;
        else if (!bought) row->state = FundUiData::STATE_NOT_BUY_RECEIVE;
        else if (u.level >= r->level && (r->day <= 0 || day >= r->day)) row->state = FundUiData::STATE_CAN_RECEIVE;
        else row->state = FundUiData::STATE_NOT_CAN_RECEIVE;
        rows.push_back(row);
    }
    // The map is ordered by its text keys, where "10" comes before "9", so the rows are put in
    // numeric order of level here.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->level < b->level; });
    return rows;
}

std::vector<TrainUiDataPtr> OperatingActivityModule::trainRows(const User& u, const ActivityTrainingData& data,
                                                               const std::string& configureId) {
    auto t = table();
    // Stays null until the player has progress for this configure; the rows then show counts of 0
    // and nothing claimed.
    std::shared_ptr<UserTrainingInfo> progress;
    if (auto it = u.operatingActivity->trainingInfo.find(configureId); it != u.operatingActivity->trainingInfo.end())
        progress = it->second;
    std::vector<TrainUiDataPtr> rows;
    for (const auto& planId : data.activityTrainingList) {
        auto plan = t->readTrainingPlanData(planId);
        if (!plan) {
            Utility::debug("OperatingActivityModule", "训练计划缺少设计数据: " + planId);
            continue;
        }
        auto row = std::make_shared<TrainUiData>();
        row->id = plan->id;
        row->isReceive = progress && contains(progress->finishList, plan->id);
        row->condition = plan->description;
        // -1 marks a plan type that is not counted here; its row keeps the default progress
        // numbers. A counted type starts at 0, so its target is shown even before any progress.
        int32_t count = -1;
        if (plan->type == ActivityTrainingPlanData::INSTANCE_PASS) count = progress ? progress->passInstanceTimes : 0;
        else if (plan->type == ActivityTrainingPlanData::JJC_RUN) count = progress ? progress->arenaSuccessTimes : 0;
        else if (plan->type == ActivityTrainingPlanData::MYSTERY_ADDRESS_DISCOVERY)
            count = progress ? progress->mythDiscoveryTimes : 0;
        if (count >= 0) {
            row->targetCash = plan->paramOne;
            // Capped at the target, so 14 runs against a target of 10 read as 10 of 10.
            row->curCash = std::min(count, plan->paramOne);
        }
        if (plan->attachments) row->bonusList = cardsOf(*plan->attachments);
        rows.push_back(row);
    }
    return rows;
}

// Rows still to be claimed come first, then lower targets, then ids. Claimed level 10, open level
// 30 and open level 20 come out as 20, 30, 10.
void OperatingActivityModule::sortCommonRows(std::vector<ActivityCommonUiDataPtr>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        if (a->isReceive != b->isReceive) return !a->isReceive;
        if (a->targetCondition != b->targetCondition) return a->targetCondition < b->targetCondition;
        return LocaleText::compare(a->id, b->id) < 0;
    });
}

// The row id is the map key, but claims are recorded by level, which the row carries as its
// target. The click handler therefore sends the target and not the id. The current level is capped
// at the target for display.
std::vector<ActivityCommonUiDataPtr> OperatingActivityModule::levelRows(const User& u, const ActivityUserLevelData& data) {
    std::vector<ActivityCommonUiDataPtr> rows;
    for (const auto& [key, r] : data.levelMap) {
        if (!r) continue;
        auto row = std::make_shared<ActivityCommonUiData>();
        row->id = key;
        row->isReceive = contains(u.operatingActivity->userLevelGetRewards, r->level);
        row->condition = r->description;
        row->curCondition = std::min(u.level, r->level);
        row->targetCondition = r->level;
        row->bonusList = cardsOf(r->rewardDatas);
        rows.push_back(row);
    }
    sortCommonRows(rows);
    return rows;
}

// Here the map key is both the row id and the claimed key. Progress is 1 of 1 once the stage is
// passed, else 0 of 1. Since the targets are equal, sorting comes down to unclaimed before claimed
// and then the id.
std::vector<ActivityCommonUiDataPtr> OperatingActivityModule::instanceRows(const User& u,
                                                                           const ActivityPassInstanceData& data) {
    std::vector<ActivityCommonUiDataPtr> rows;
    for (const auto& [key, r] : data.passInstanceMap) {
        if (!r) continue;
        auto row = std::make_shared<ActivityCommonUiData>();
        row->id = key;
        row->isReceive = contains(u.operatingActivity->passIntanceRewards, key);
        row->condition = r->description;
        row->curCondition = u.passStorylineInstance(r->chapterId, r->instanceId) ? 1 : 0;
        row->targetCondition = 1;
        row->bonusList = cardsOf(r->rewardDatas);
        rows.push_back(row);
    }
    sortCommonRows(rows);
    return rows;
}

// Answers -1 for no id, for an id found neither in the table nor among the notices, for a notice
// without a configure, and for a type that has no pane. updateView relies on this to stop early.
int32_t OperatingActivityModule::paneOf(const std::optional<std::string>& configureId) {
    if (!configureId) return -1;
    auto c = table()->readConfigureDate(*configureId);
    if (!c)
        if (auto n = activityNoticeOf(*configureId)) c = n->configure;
    return c ? paneOfActivityType(c->activityType) : -1;
}

// --- the refresh and the panes

void OperatingActivityModule::onRefreshAllResponse(const std::shared_ptr<SActivityRefreshAllResponse>& msg) {
    // The panel is opened before anything is filled, because the tabs and panes below are reached
    // through it.
    UIMain::instance()->showPanel(IPanelActivity::ID, true, false);
    User* u = player();
    if (u) {
        auto& state = *u->operatingActivity;
        state.consumeCash = msg->consumeCash;
        state.topUpCash = msg->topUpCash;
        state.cashSignInfo->initMsg(msg->cashSignInfo.get());
        // Progress is replaced only when the reply brings some; an absent map leaves the stored
        // progress in place.
        if (msg->trainingInfo) state.initTrainingInfo(*msg->trainingInfo);
    }
    // With nothing running, the cash figures above are already stored, but the tabs, the shown id
    // and the panes are left untouched.
    if (msg->activityList.empty()) {
        Utility::debug(this, "敬请期待");
        return;
    }
    // Keeps the player's tab across a refresh as long as it is still listed; otherwise the first
    // listed activity takes its place.
    if (!_showActivityId || !contains(msg->activityList, *_showActivityId)) _showActivityId = msg->activityList.front();
    auto t = table();
    for (const auto& id : msg->activityList) {
        auto record = t->readActivityData(id);
        if (!record) continue;
        auto c = t->readConfigureDate(id);
        // Types 4 and 3 are the consume and top-up types of the accumulate claim. The claim
        // buttons send the ids remembered here, and if several activities of one type are listed,
        // the last one wins.
        if (record->type == 4) _currentConsumeId = c->id;
        if (record->type == 3) _currentTopUpId = c->id;
    }
    if (auto* p = panel()) p->setActivityTab(buildTabs(msg->activityList, *_showActivityId, now()));
    updateView(_showActivityId);
}

// Redraws one tab's pane from data already at hand and sends no request. The panel is told the
// kind even when it is -1, and only then does the method stop.
void OperatingActivityModule::updateView(const std::optional<std::string>& id) {
    const int32_t kind = paneOf(id);
    auto* p = panel();
    if (!p) return;
    p->showActivityPanel(kind);
    if (kind < 0) return;
    auto t = table();
    auto* target = p->pane(kind);
    User* u = player();
    if (!target || !u) return;
    // Reading the optional is valid here because paneOf gives -1 for an empty one, and that case
    // has already returned.
    const std::string& cid = *id;
    // Can be null for a notice, whose configure lives in its own record. The notice case below
    // does not use it.
    auto c = t->readConfigureDate(cid);
    switch (kind) {
        case IPanelActivity::ACTIVITY_TYPE_FIRSTTOPUP: fillFirstTopUp(); break;
        case IPanelActivity::ACTIVITY_TYPE_CUMULATIVE_TOPUP: fillCumulative(cid, false); break;
        case IPanelActivity::ACTIVITY_TYPE_CUMULATIVE_CONSUM: fillCumulative(cid, true); break;
        case IPanelActivity::ACTIVITY_TYPE_BATTLE:
            if (auto r = t->readActivityData(cid)) fillScheduled(*target, *r, *c, "");
            break;
        case IPanelActivity::ACTIVITY_TYPE_OPEN_SHOP:
            // The pane gets the first shop id of the list, or an empty text when the list is
            // empty.
            if (auto r = std::dynamic_pointer_cast<ActivityOpenStoreData>(t->readActivityData(cid)))
                fillScheduled(*target, *r, *c, r->storeIdList.empty() ? "" : r->storeIdList.front());
            break;
        case IPanelActivity::ACTIVITY_TYPE_NOTICE:
            if (auto n = activityNoticeOf(cid)) {
                target->title(n->record->description);
                target->name(n->record->name);
                target->notice(n->record->swfIcon);
            }
            break;
        case IPanelActivity::ACTIVITY_TYPE_FUND: fillFund(); break;
        case IPanelActivity::ACTIVITY_TYPE_TRAIN: fillTrain(cid); break;
        case IPanelActivity::ACTIVITY_TYPE_CASH_SIGN: fillCashSign(); break;
        case IPanelActivity::ACTIVITY_TYPE_LEVEL:
            if (t->userLevelData) target->showBonusList(levelRows(*u, *t->userLevelData));
            else Utility::debug(this, "等级活动缺少设计数据");
            break;
        case IPanelActivity::ACTIVITY_TYPE_INSTANCE:
            if (t->passInstanceData) target->showBonusList(instanceRows(*u, *t->passInstanceData));
            else Utility::debug(this, "通关活动缺少设计数据");
            break;
        default: break;
    }
}

// Takes the time once, so that the start text and the minutes left belong to the same moment.
// Callers pass the shop id as the extra text, or an empty one for panes without a shop.
void OperatingActivityModule::fillScheduled(IActivityPane& p, const OperatingActivityBasicData& record,
                                            const OperatingActivityConfigure& c, const std::string& extra) {
    const double at = now();
    p.title(record.name);
    p.setActivityInfo(record.description, c.startText(at), c.endText(), extra);
    p.lastTime(c.minutesLeft(at));
    p.swf(record.swfIcon);
}

// Also runs from the event for coming back to the first top-up, outside updateView, so it brings
// up its own pane and repeats the checks for panel and player.
void OperatingActivityModule::fillFirstTopUp() {
    auto* p = panel();
    auto data = table()->firstTopUpData;
    User* u = player();
    if (!p || !u) return;
    p->showActivityPanel(IPanelActivity::ACTIVITY_TYPE_FIRSTTOPUP);
    auto* target = p->pane(IPanelActivity::ACTIVITY_TYPE_FIRSTTOPUP);
    if (!target) return;
    const int32_t s = u->operatingActivity->firstTopUpState;
    // The pane counts its states differently from the record: a gift ready to claim is 1, one not
    // yet earned is 2, and a claimed one is 0. The state is set before the design data is tested,
    // so the button is right even when the rewards are missing.
    target->state(s == ActivityFirstTopUpData::CAN_GET ? 1 : s == ActivityFirstTopUpData::CAN_NOT_GET ? 2 : 0);
    if (!data) {
        Utility::debug(this, "首充活动缺少设计数据");
        return;
    }
    target->bonusList(cardsOf(data->rewards));
    target->swf(data->swfIcon);
}

// Two ids are at work: the configure id finds the schedule and the player's claims, while the
// configure's activityId finds the grades in the design map. Mixing them up would show no grades
// or lose the claimed marks.
void OperatingActivityModule::fillCumulative(const std::string& id, bool isConsume) {
    auto t = table();
    auto c = t->readConfigureDate(id);
    auto* target = pane(isConsume ? IPanelActivity::ACTIVITY_TYPE_CUMULATIVE_CONSUM
                                  : IPanelActivity::ACTIVITY_TYPE_CUMULATIVE_TOPUP);
    User* u = player();
    if (!c || !target || !u) return;
    const auto& maps = isConsume ? t->accumulateConsumeData : t->accumulateTopUpData;
    if (!maps || !maps->count(c->activityId) || !maps->at(c->activityId)) {
        Utility::debug(this, "累计活动缺少设计数据: " + id);
        return;
    }
    const auto& data = *maps->at(c->activityId);
    fillScheduled(*target, data, *c, "");
    std::vector<ActivityCumulativeUiDataPtr> rows;
    // Rows follow the thresholds. The order of the map would be that of its text keys, with "1000"
    // ahead of "500".
    for (const auto& g : data.gradesInOrder()) rows.push_back(readActivityCumulativeUiData(*g, id, *u, isConsume));
    target->showCumulativeList(rows);
}

// Separate from fillFund so that a change of cash or VIP level can update the buy button without
// rebuilding the reward rows.
void OperatingActivityModule::fillFundBuyState() {
    auto fund = table()->fundData;
    auto* target = pane(IPanelActivity::ACTIVITY_TYPE_FUND);
    User* u = player();
    if (!fund || !target || !u) return;
    int32_t vip = 0, cashShort = 0;
    const int32_t s = fundBuyState(*u, *fund, &vip, &cashShort);
    // Passes just the number that explains the state: the player's VIP level for the VIP state,
    // the missing cash for the cash state.
    if (s == IPanelActivity::FUND_BUY_STATE_VIP) target->setBuyState(s, vip);
    else if (s == IPanelActivity::FUND_BUY_STATE_CASH) target->setBuyState(s, 0, cashShort);
    else target->setBuyState(s);
}

void OperatingActivityModule::fillFund() {
    auto fund = table()->fundData;
    auto* target = pane(IPanelActivity::ACTIVITY_TYPE_FUND);
    User* u = player();
    if (!fund) {
        Utility::debug(this, "基金活动缺少设计数据");
        return;
    }
    if (!target || !u) return;
    fillFundBuyState();
    target->showFundList(fundRows(*u, *fund, now()));
}

// Brings up its pane itself and stops without a log when the id has no training record or no
// configure.
void OperatingActivityModule::fillTrain(const std::string& id) {
    auto* p = panel();
    auto t = table();
    User* u = player();
    if (!p || !u) return;
    p->showActivityPanel(IPanelActivity::ACTIVITY_TYPE_TRAIN);
    auto* target = p->pane(IPanelActivity::ACTIVITY_TYPE_TRAIN);
    auto data = std::dynamic_pointer_cast<ActivityTrainingData>(t->readActivityData(id));
    auto c = t->readConfigureDate(id);
    if (!target || !data || !c) return;
    const double at = now();
    target->title(data->name);
    target->setActivityInfo(data->description, c->startText(at), c->endText());
    // Unlike fillScheduled, this adds a minute before the fraction is cut: with 90 seconds left,
    // 1.5 becomes 2.5 and shows 2, where the other panes show 1.
    target->lastTime(c->minutesLeft(at, true));
    target->showTrainList(trainRows(*u, *data, id));
}

void OperatingActivityModule::fillCashSign() {
    auto data = table()->cashSignData;
    auto* target = pane(IPanelActivity::ACTIVITY_TYPE_CASH_SIGN);
    User* u = player();
    if (!data) {
        Utility::debug(this, "豪华签到缺少设计数据");
        return;
    }
    if (!target || !u) return;
    const auto& info = *u->operatingActivity->cashSignInfo;
    target->inpourCash(data->needCash);
    // The button numbers match those of the first top-up pane for this part: 0 for claimed. Any
    // other case is 2 here, and state 1 is not used.
    target->state(info.isGetRewards ? 0 : 2);
    auto it = data->libRewards.find(info.libId);
    if (it == data->libRewards.end()) {
        Utility::debug(this, "豪华签到奖励库不存在: " + info.libId);
        // Clears the cards, so that rewards from an earlier library do not stay on the screen when
        // the player's library is unknown.
        target->bonusList({});
        return;
    }
    target->bonusList(cardsOf(it->second));
}

// Redraws just the parts of the fund and the cash sign-in panes; the other kinds wait for a
// refresh or a tab change. For the fund this covers the buy state and not the rows.
void OperatingActivityModule::onFreshViewFromTop() {
    const int32_t kind = paneOf(_showActivityId);
    if (kind == IPanelActivity::ACTIVITY_TYPE_FUND) fillFundBuyState();
    else if (kind == IPanelActivity::ACTIVITY_TYPE_CASH_SIGN) fillCashSign();
}

// --- UI events

void OperatingActivityModule::onChangeActivityTab(const MessagePtr& msg) {
    // The tab's id is the configure id set in buildTabs. Remembering it lets the next refresh
    // return to this tab and gives the training claim its activity id.
    auto e = as<ActivityTabEvent>(msg);
    if (!e || !e->data) return;
    _showActivityId = e->data->id;
    updateView(_showActivityId);
}

void OperatingActivityModule::onOpenTopUp(const MessagePtr&) { OperatingActivityLink::get().showTopUp(); }

void OperatingActivityModule::onClickFirstTopUpReceive(const MessagePtr&) {
    // The second argument names the replies that answer the request, success or error; the claims
    // below follow the same pattern.
    NetMessageHelper::sendMsg(std::make_shared<CActivityFirstTopUpGetRewardsRequest>(),
                              {SActivityFirstTopUpGetRewardsResponse::MSG_NUM, SActivityErrorResponse::MSG_NUM});
}

void OperatingActivityModule::onClickReceiveCumulativeTopUp(const MessagePtr& msg) {
    auto e = as<ActivityCumulativeEvent>(msg);
    if (!e || !e->data) return;
    // Kept because the reply does not name the grade: onAccumulateGetRewards marks this row. A
    // second click before the reply would replace it.
    _currentCumulativeUiData = e->data;
    auto req = std::make_shared<CActivityAccumulateGetRewardsRequest>();
    // Set by the last hub refresh that listed a top-up activity; until then it is empty.
    req->activityId = _currentTopUpId;
    req->type = CActivityAccumulateGetRewardsRequest::TYPE_TOP_UP;
    req->grade = e->data->targetCumulative;
    NetMessageHelper::sendMsg(req, {SActivityErrorResponse::MSG_NUM, SActivityAccumulateGetRewardsResponse::MSG_NUM});
}

void OperatingActivityModule::onClickReceiveCumulativeConsum(const MessagePtr& msg) {
    auto e = as<ActivityCumulativeEvent>(msg);
    if (!e || !e->data) return;
    // Shares the remembered row with the top-up claim. The reply's type, and not this row, decides
    // which pane is redrawn.
    _currentCumulativeUiData = e->data;
    auto req = std::make_shared<CActivityAccumulateGetRewardsRequest>();
    req->activityId = _currentConsumeId;
    req->type = CActivityAccumulateGetRewardsRequest::TYPE_CONSUME;
    req->grade = e->data->targetCumulative;
    NetMessageHelper::sendMsg(req, {SActivityErrorResponse::MSG_NUM, SActivityAccumulateGetRewardsResponse::MSG_NUM});
}

// The go button of a dungeon bonus leads nowhere: the bonus applies by itself in the dungeons.
void OperatingActivityModule::onClickBattleBtn(const MessagePtr&) {}

void OperatingActivityModule::onClickOpenShopBtn(const MessagePtr& msg) {
    auto e = as<ActivityEvent>(msg);
    // An activity without shops sends an empty id; what to show then is the shop screen's to decide.
    if (e) OperatingActivityLink::get().showStore(e->activityId);
}

void OperatingActivityModule::onRefreshFirstView(const MessagePtr&) { fillFirstTopUp(); }

void OperatingActivityModule::onRefreshAccumulateTopUp(const MessagePtr&) {
    // Before a refresh has listed a top-up activity there is no id to draw, so the event is
    // ignored.
    if (!_currentTopUpId.empty()) fillCumulative(_currentTopUpId, false);
}

void OperatingActivityModule::onClickFundReceive(const MessagePtr& msg) {
    auto e = as<FundEvent>(msg);
    if (!e || !e->data) return;
    _fundData = e->data;
    auto req = std::make_shared<CActivityFundRewardsRequest>();
    // The row id is the level written as text by fundRows, so "30" turns back into 30. A text that
    // is no number gives level 0.
    req->level = runtime::cutToInt32(Utility::parseNumber(e->data->id).value_or(0));
    NetMessageHelper::sendMsg(req, {SActivityFundRewardsResponse::MSG_NUM, SActivityErrorResponse::MSG_NUM});
}

void OperatingActivityModule::onClickFundBuy(const MessagePtr&) {
    auto fund = table()->fundData;
    User* u = player();
    if (!fund || !u) return;
    // Tested here so that a player short of cash gets the message at once, with no confirmation
    // and no request.
    if (u->cash() < fund->cashPrice) {
        ConfirmModule::instance()->showPanel(StringTableManager::instance().OPERATING_FUND_CASH_NOT_ENOUGH);
        return;
    }
    auto cost = std::make_shared<RewardUiData>();
    cost->type = CASH_CARD_TYPE;
    cost->designAmount = fund->cashPrice;
    ConfirmModule::instance()->showConsumeConfirm(
        StringTableManager::instance().OPERATING_FUND_BUY_ALREADY_SURE, nullptr, {cost},
        ConfirmModule::ConfirmFn([](const amf::Value&) {
            // Sent only after the player confirms. The cash is not touched here but in onFundBuy,
            // so a refused purchase needs no refund.
            NetMessageHelper::sendMsg(std::make_shared<CActivityFundBuyRequest>(),
                                      {SActivityFundBuyResponse::MSG_NUM, SActivityErrorResponse::MSG_NUM});
        }));
}

void OperatingActivityModule::onClickTrainReceive(const MessagePtr& msg) {
    auto e = as<ActivityTrainEvent>(msg);
    if (!e || !e->data) return;
    _trainingUiData = e->data;
    auto req = std::make_shared<CActivityTrainingGetRewardsRequest>();
    // The shown tab is the training activity itself. The reply brings this id back, and it becomes
    // the key of the player's progress, the same one that trainRows looks up.
    req->activityId = _showActivityId.value_or("");
    req->trainPlanId = e->data->id;
    NetMessageHelper::sendMsg(req, {SActivityErrorResponse::MSG_NUM, SActivityTrainingGetRewardsResponse::MSG_NUM});
}

void OperatingActivityModule::onClickLevelReceive(const MessagePtr& msg) {
    auto e = as<ActivityCommonEvent>(msg);
    if (!e || !e->data) return;
    _commonUiData = e->data;
    auto req = std::make_shared<CActivityUserLevelRewardsRequest>();
    // The target holds the level, while the row id is just the map key, so the id must not be sent
    // in its place.
    req->level = e->data->targetCondition;
    NetMessageHelper::sendMsg(req, {SActivityUserLevelRewardsResponse::MSG_NUM, SActivityErrorResponse::MSG_NUM});
}

void OperatingActivityModule::onClickInstanceReceive(const MessagePtr& msg) {
    auto e = as<ActivityCommonEvent>(msg);
    if (!e || !e->data) return;
    _commonUiData = e->data;
    auto req = std::make_shared<CActivityPassInstanceRewardsRequest>();
    // For stage rows the id is right, because the map key is what the player's record keeps as
    // claimed.
    req->bonusId = e->data->id;
    NetMessageHelper::sendMsg(req, {SActivityPassInstanceRewardsResponse::MSG_NUM, SActivityErrorResponse::MSG_NUM});
}

// --- replies

void OperatingActivityModule::onAccumulateGetRewards(const std::shared_ptr<SActivityAccumulateGetRewardsResponse>& msg) {
    User* u = player();
    if (!u) return;
    // Any type other than consume is handled as top-up, for the stored map as well as for the
    // pane.
    const bool consume = msg->type == CActivityAccumulateGetRewardsRequest::TYPE_CONSUME;
    showGetBonus(cardsOf(msg->rewards));
    (consume ? u->operatingActivity->consumeGetRewards : u->operatingActivity->topUpGetRewards) =
        msg->accumulateGetRewards;
    if (_currentCumulativeUiData) {
        // The row object is shared with the click event, so it is changed in place and then handed
        // to the pane to redraw that one row.
        _currentCumulativeUiData->isReceive = true;
        if (auto* p = pane(consume ? IPanelActivity::ACTIVITY_TYPE_CUMULATIVE_CONSUM
                                   : IPanelActivity::ACTIVITY_TYPE_CUMULATIVE_TOPUP))
            p->refreshCumulative(_currentCumulativeUiData);
    }
    grant(msg->rewards, REASON);
}

// Records the claim in levelGetRewards, a different list from the userLevelGetRewards that
// levelRows reads, so the level pane is not affected. The fund and user-level replies derive from
// this message but have handlers of their own.
void OperatingActivityModule::onLevelRewards(const std::shared_ptr<SActivityLevelRewardsResponse>& msg) {
    User* u = player();
    if (!u) return;
    u->operatingActivity->levelGetRewards.push_back(msg->level);
    grant(msg->rewardDatas, "OPERATING_LEVEL");
}

void OperatingActivityModule::onFundRewards(const std::shared_ptr<SActivityFundRewardsResponse>& msg) {
    User* u = player();
    if (!u) return;
    // Stored first, so that a later rebuild of the rows shows this level as claimed even if no
    // clicked row is remembered.
    u->operatingActivity->fundGetRewards.push_back(msg->level);
    grant(msg->rewardDatas, "OPERATING_FUND");
    if (_fundData) {
        _fundData->state = FundUiData::STATE_RECEIVE;
        if (auto* p = pane(IPanelActivity::ACTIVITY_TYPE_FUND)) p->refreshFund(_fundData);
    }
    showGetBonus(cardsOf(msg->rewardDatas));
}

void OperatingActivityModule::onFundBuy(const std::shared_ptr<SActivityFundBuyResponse>& msg) {
    User* u = player();
    auto fund = table()->fundData;
    if (!u) return;
    // Must be stored before the rows are rebuilt below: fundRows reads it to tell whether the fund
    // was bought and which day it is.
    u->operatingActivity->fundStarTime = msg->fundStarTime;
    // Takes the price from the local cash, since the reply carries the start time and no new
    // balance. The cast to 64 bits comes before the minus sign.
    if (fund) u->changeCash(-static_cast<int64_t>(fund->cashPrice), std::string("OPERATING_FUND_BUY"));
    MainModule::instance()->refreshTop();
    auto* p = pane(IPanelActivity::ACTIVITY_TYPE_FUND);
    if (!p || !fund) return;
    p->setBuyState(IPanelActivity::FUND_BUY_STATE_ALREADY);
    // Every unclaimed row was marked as not bought, so the purchase changes more than one row and
    // they are all redrawn.
    for (const auto& row : fundRows(*u, *fund, now())) p->refreshFund(row);
}

// The accumulated login's claim is never sent; a reply that comes anyway changes nothing.
void OperatingActivityModule::onLoginRewards(const std::shared_ptr<SActivityLoginGetRewardsResponse>&) {}

void OperatingActivityModule::onTrainingRewards(const std::shared_ptr<SActivityTrainingGetRewardsResponse>& msg) {
    User* u = player();
    if (!u) return;
    // The index creates an empty entry for a first claim, and the next line fills it. Without
    // that, a player with no progress for this activity would cause a null access.
    auto& progress = u->operatingActivity->trainingInfo[msg->activityId];
    if (!progress) progress = std::make_shared<UserTrainingInfo>();
    progress->finishList.push_back(msg->trainPlanId);
    showGetBonus(cardsOf(msg->rewardInfos));
    // The server grants the plan's rewards with this reply, as every other claim of the hub does.
    grant(msg->rewardInfos, REASON);
    if (_trainingUiData) {
        // finishList keeps the claim for later rebuilds; this flag updates the row that is on the
        // screen now.
        _trainingUiData->isReceive = true;
        if (auto* p = pane(IPanelActivity::ACTIVITY_TYPE_TRAIN)) p->refreshTrain(_trainingUiData);
    }
}

void OperatingActivityModule::onUserLevelRewards(const std::shared_ptr<SActivityUserLevelRewardsResponse>& msg) {
    User* u = player();
    if (!u) return;
    u->operatingActivity->userLevelGetRewards.push_back(msg->level);
    grant(msg->rewardDatas, "OPERATING_USERLEVEL");
    if (_commonUiData) {
        // Shows the cards of the clicked row, while the rewards granted above come from the reply.
        // Without a remembered row the rewards are still added, but no bonus panel appears.
        showGetBonus(_commonUiData->bonusList);
        _commonUiData->isReceive = true;
        if (auto* p = pane(IPanelActivity::ACTIVITY_TYPE_LEVEL)) p->refreshCommon(_commonUiData);
    }
}

void OperatingActivityModule::onPassInstanceRewards(const std::shared_ptr<SActivityPassInstanceRewardsResponse>& msg) {
    User* u = player();
    if (!u) return;
    // The bonus id is the map key, which instanceRows looks for when it marks a row as claimed.
    u->operatingActivity->passIntanceRewards.push_back(msg->bonusId);
    grant(msg->rewardDatas, "OPERATING_PASSINSTANCE");
    if (_commonUiData) {
        showGetBonus(_commonUiData->bonusList);
        _commonUiData->isReceive = true;
        if (auto* p = pane(IPanelActivity::ACTIVITY_TYPE_INSTANCE)) p->refreshCommon(_commonUiData);
    }
}

// --- the error reply of the group

std::string OperatingActivityModule::errorText(int32_t code) {
    using E = SActivityErrorResponse;
    // Codes are matched by name, so this mapping does not depend on their numbers. A new code
    // needs a case here before the player can see a text for it.
    const auto& t = StringTableManager::instance();
    switch (code) {
        case E::ALREADY_GET_REWARDS: return t.OPERATINGACTIVITY_ALREADY_GET_REWARDS;
        case E::SEVENDAY_OVERDUE: return t.OPERATINGACTIVITY_SEVENDAY_OVERDUE;
        case E::SEVENDAY_ALREADY: return t.OPERATINGACTIVITY_SEVENDAY_ALREADY;
        case E::FIRST_ALREADY: return t.OPERATINGACTIVITY_FIRST_ALREADY;
        case E::FIRST_CANNOT_GET: return t.OPERATINGACTIVITY_FIRST_CANNOT_GET;
        case E::TOPUP_NO_SERVICE: return t.OPERATINGACTIVITY_TOPUP_NO_SERVICE;
        case E::FIGHTING_ALREADY: return t.OPERATINGACTIVITY_FIGHTING_ALREADY;
        case E::FIGHTING_STANDARD_NO: return t.OPERATINGACTIVITY_FIGHTING_STANDARD_NO;
        case E::SIGN_REWARDS_NO_VIP: return t.OPERATINGACTIVITY_SIGN_REWARDS_NO_VIP;
        case E::SIGN_REWARDS_NO_ACCUMULATE: return t.OPERATINGACTIVITY_SIGN_REWARDS_NO_ACCUMULATE;
        case E::SIGN_GETACCUMULATEREWARDS_ALREADY: return t.OPERATINGACTIVITY_SIGN_GETACCUMULATEREWARDS_ALREADY;
        case E::SIGN_GETSIGNREWARDS_OVERDUE: return t.OPERATINGACTIVITY_SIGN_GETSIGNREWARDS_OVERDUE;
        case E::FIGHTING_STANDARD_NO_ENOUGH: return t.OPERATINGACTIVITY_FIGHTING_STANDARD_NO_ENOUGH;
        case E::OPERATING_GETACCUMULATEREWARDS_OVERDUE: return t.OPERATINGACTIVITY_OPERATING_GETACCUMULATEREWARDS_OVERDUE;
        case E::OPERATING_LEVEL_NOT_ENOUGH: return t.OPERATING_LEVEL_NOT_ENOUGH;
        case E::OPERATING_FUNDDAY_NOT_ENOUGH: return t.OPERATING_FUNDDAY_NOT_ENOUGH;
        case E::OPERATING_FUND_NOT_BUY: return t.OPERATING_FUND_NOT_BUY;
        case E::OPERATING_FUND_VIPLEVEL_NOT_ENOUGH: return t.OPERATING_FUND_VIPLEVEL_NOT_ENOUGH;
        case E::OPERATING_FUND_CASH_NOT_ENOUGH: return t.OPERATING_FUND_CASH_NOT_ENOUGH;
        case E::OPERATING_FUND_BUY_ALREADY: return t.OPERATING_FUND_BUY_ALREADY;
        case E::OPERATING_GETFIGHTINGPOWER_OVERDUE: return t.OPERATINGACTIVITY_OPERATING_GETFIGHTINGPOWER_OVERDUE;
        // The empty text is a signal to errorMsgResponse: it logs the code and opens no message
        // box.
        default: return "";
    }
}

void OperatingActivityModule::errorMsgResponse(const std::shared_ptr<SActivityErrorResponse>& msg) {
    if (!msg) return;
    User* u = player();
    // Done before the text is looked up, so the overdue state takes effect whatever the text is.
    // The flag is set ahead of the refresh call, so that it is already in the record when the
    // seven-day module redraws.
    if (msg->code == SActivityErrorResponse::SEVENDAY_OVERDUE) {
        if (u && u->operatingActivity->sevenDayLoginInfo) u->operatingActivity->sevenDayLoginInfo->isoverDue = true;
        SevenDayLoginModule::instance()->overdueRefresh();
    }
    const std::string text = errorText(msg->code);
    if (text.empty()) {
        Utility::debug(this, "运营活动未知的反馈类型" + std::to_string(msg->code));
        return;
    }
    Utility::debug(this, text);
    ConfirmModule::instance()->showPanel(text);
    // Runs after the message has been shown, and only for a code that has a text, because an empty
    // one has returned above.
    if (msg->code == SActivityErrorResponse::OPERATING_GETFIGHTINGPOWER_OVERDUE && u)
        u->operatingActivity->fightingPowerIsoverdue = true;
}

}  // namespace vt
