/*
 * Turns the player's task record, the design tables and the mail and friend lists into rows and
 * red dots, and applies server replies to that record. A data request starts the flow; its reply
 * fills the record and the two card states, then shows the panel. List tabs are redrawn through
 * updatePanel, where showType picks the row builder. Both rows and dots of table tasks rest on
 * progressOf, so a change to its rules moves both. A claim changes nothing locally until its reply
 * comes. Friends' gifts take a separate path, drawn by updateFriendsBonusPanel and settled by
 * onBonusGetEnergy.
 */
#include "features/task/BonusMoudule.h"

#include <algorithm>
#include <optional>

#include "app/base/LocaleText.h"
#include "app/text/StringTableManager.h"
#include "app/ui/UIMain.h"
#include "core/base/Utility.h"
#include "core/net/NetMessageHelper.h"
#include "features/task/BonusEvents.h"
#include "features/task/IPanelBonus.h"
#include "features/task/TaskRewards.h"
#include "frame/ConfirmModule.h"
#include "frame/MainModule.h"
#include "model/tables/BonusContainer.h"
#include "model/tables/FriendsContainer.h"
#include "model/tables/VipContainer.h"
#include "model/user/BonusCounters.h"
#include "model/user/User.h"
#include "platform/runtime/Clock.h"

namespace vt {

namespace {

std::string text(const char* key) { return StringTableManager::instance().getValue(key); }

// An absent list holds nothing, so a player whose record has no claim list yet counts as having
// claimed nothing.
bool contains(const std::optional<std::vector<std::string>>& list, const std::string& id) {
    return list && std::find(list->begin(), list->end(), id) != list->end();
}

// A player without a top-up record is treated as VIP level 0.
int32_t vipLevelOf(const User& u) { return u.topUpData ? u.topUpData->vipLevel : 0; }

// The mail's row: kind 2, the title and text, the whole days left by the device clock and the attachments'
// views; no picture of its own.
BonusUiDataPtr mailRow(const UserMail& m) {
    auto v = std::make_shared<BonusUiData>();
    v->type = BonusUiData::KIND_MAIL;
    v->id = m.id;
    v->name = m.title;
    v->description = m.textContent;
    const int64_t now = runtime::Clock::deviceMs();
    // The day count is narrowed to 32 bits; clamping first pins an extreme end time at the limit
    // instead of letting it wrap to a wrong sign.
    v->delDay = static_cast<int32_t>(std::clamp<int64_t>(m.daysLeft(now), INT32_MIN, INT32_MAX));
    // The server deletes a mail at its end; one still held past it is listed, and worth a line.
    if (m.endTime < static_cast<double>(now)) Utility::debug(&m, "邮件过期了,为什么还没有被删除");
    v->bonusAry = grantedRewardViews(m.attachments);
    return v;
}

// A gift row of a friend: the gift's energy is the friend table's plus the VIP level's extra.
BonusFriendUiDataPtr giftRow(const Friends& f, bool canReceive, int32_t vipLevel) {
    auto v = std::make_shared<BonusFriendUiData>();
    v->id = f.gamerTag;
    v->level = f.level;
    v->name = f.name;
    v->smallResID = Friends::headIcon(f.iconId);
    auto limits = FriendsContainer::instance()->readInteractData();
    auto vip = VipContainer::instance()->readVipPrivilegeData(vipLevel);
    // A missing table entry adds 0: a base of 5 with a VIP extra of 2 shows 7, and without a VIP
    // entry it shows 5.
    v->sendEnergyNum = (limits ? limits->bonusPoint : 0) + (vip ? vip->addEnergyValue : 0);
    v->isCanReceive = canReceive;
    return v;
}

std::optional<std::vector<RewardUiDataPtr>> views(const BonusRewards& list) { return designRewardViews(list); }

}  // namespace

void BonusMoudule::initDesignData() { BonusContainer::registerTypes(); }

// The two nested records, 2014004 and 2014005, are registered by plain number beside the messages
// that carry them. Callbacks are bound for the four server messages alone; the two requests only
// go out.
void BonusMoudule::initNetwork() {
    registerMessageClass<CBonusRequest>(CBonusRequest::MSG_NUM);
    registerMessageClass<SBonusResponse>(SBonusResponse::MSG_NUM);
    registerMessageClass<SBonusError>(SBonusError::MSG_NUM);
    registerMessageClass<DUserBonusInfo>(2014004);
    registerMessageClass<DBonusRequestInfo>(2014005);
    registerMessageClass<CBonusDataRequest>(CBonusDataRequest::MSG_NUM);
    registerMessageClass<SBonusDataResponse>(SBonusDataResponse::MSG_NUM);
    registerMessageClass<SBonuseConsumeRefreshResponse>(SBonuseConsumeRefreshResponse::MSG_NUM);
    addGameNetCallback<SBonusDataResponse>(&BonusMoudule::onBonusDataResponse);
    addGameNetCallback<SBonusResponse>(&BonusMoudule::onBonusResponse);
    addGameNetCallback<SBonusError>(&BonusMoudule::onBonusError);
    addGameNetCallback<SBonuseConsumeRefreshResponse>(&BonusMoudule::onBonuseConsumeRefreshResponse);
}

// Daily and main-line claims share one handler because the row's id is enough to find the task's
// type. Mail and gift claims have their own, since they are handed to other features through
// TaskFeatureLink.
void BonusMoudule::initUICallback() {
    bindGameUI(IPanelBonus::EVENT_PANEL_BONUS_TAB_DAILY_CLICK, MessageFn(this, &BonusMoudule::onClickDailyTab));
    bindGameUI(IPanelBonus::EVENT_PANEL_BONUS_TAB_MAIN_LINE_CLICK, MessageFn(this, &BonusMoudule::onClickMainLineTab));
    bindGameUI(IPanelBonus::EVENT_PANEL_BONUS_TAB_MAIL_CLICK, MessageFn(this, &BonusMoudule::onClickMailTab));
    bindGameUI(IPanelBonus::EVENT_PANEL_BONUS_TAB_FRIENDS_CLICK, MessageFn(this, &BonusMoudule::onClickFriendsBonus));
    bindGameUI(IPanelBonus::EVENT_PANEL_BONUS_DAILY_RECEIVE_CLICK, MessageFn(this, &BonusMoudule::claim));
    bindGameUI(IPanelBonus::EVENT_PANEL_BONUS_MAIN_LINE_RECEIVE_CLICK, MessageFn(this, &BonusMoudule::claim));
    bindGameUI(IPanelBonus::EVENT_PANEL_BONUS_MAIL_RECEIVE_CLICK,
               MessageFn(this, &BonusMoudule::onClickReceiveMailBonus));
    bindGameUI(IPanelBonus::EVENT_PANEL_BONUS_FRIENDS_RECEIVE_CLICK,
               MessageFn(this, &BonusMoudule::onClickReceiveFriendsBonus));
}

// The result does not own the screen, so callers use it at once and do not keep it. It is null
// when the panel found under this ID does not implement IPanelBonus, hence the check at each use.
IPanelBonus* BonusMoudule::panel() const {
    auto p = UIMain::instance()->getPanel(IPanelBonus::ID);
    return dynamic_cast<IPanelBonus*>(p.get());
}

// --- opening

void BonusMoudule::sendBonusDataRequest() {
    // Nothing is shown here; the screen opens when onBonusDataResponse handles the reply.
    NetMessageHelper::sendMsg(std::make_shared<CBonusDataRequest>(), {SBonusDataResponse::MSG_NUM});
}

void BonusMoudule::onBonusDataResponse(const std::shared_ptr<SBonusDataResponse>& msg) {
    const auto& u = user();
    if (!u) return;
    u->bonusData->initByMsg(msg->bonusInfo.get());
    // The energy state is written after initByMsg, so the reply's own values stand whatever that
    // call sets. The card states live in this module, not in the player record, and stay 0 until
    // this reply has come.
    u->bonusData->canGetEnergy = msg->canGetEnergy;
    u->bonusData->energyIndex = msg->energyIndex;
    _monthCardState = msg->monthCardState;
    _foreverMonthCarState = msg->forevermonthCardState;
    // Comes last because the rows and dots read all the values stored above.
    showPanel();
}

void BonusMoudule::showPanel() {
    UIMain::instance()->showPanel(IPanelBonus::ID, true);
    updatePanel(showType);
    // updatePanel touches no dot but the mail one, so the dots of all four tabs are set here.
    refreshTips();
}

// The argument is ignored and showType decides. A value outside the three list tabs produces an
// empty list.
void BonusMoudule::updatePanel(int32_t) {
    std::vector<BonusUiDataPtr> rows;
    switch (showType) {
        case IPanelBonus::BONUS_TYPE_DAILY: rows = dailyRows(); break;
        case IPanelBonus::BONUS_TYPE_MAIN_LINE: rows = mainLineRows(); break;
        case IPanelBonus::BONUS_TYPE_MAIL: rows = mailRows(); break;
        default: break;
    }
    auto* p = panel();
    if (!p) return;
    // The mail list changes outside this module and its redraw can come straight here without
    // refreshTips, so the mail dot is brought up to date together with the rows.
    if (showType == IPanelBonus::BONUS_TYPE_MAIL) p->setTipsVisible(IPanelBonus::BONUS_TYPE_MAIL, mailTipsVisible());
    p->showBonus(rows, showType);
}

void BonusMoudule::refreshTips() {
    auto* p = panel();
    if (!p) return;
    p->setTipsVisible(IPanelBonus::BONUS_TYPE_MAIN_LINE, mainLineTipsVisible());
    p->setTipsVisible(IPanelBonus::BONUS_TYPE_DAILY, dailyTipsVisible());
    p->setTipsVisible(IPanelBonus::BONUS_TYPE_MAIL, mailTipsVisible());
    p->setTipsVisible(IPanelBonus::BONUS_TYPE_FRIENDS, friendsTipsVisible());
}

// --- rows

bool BonusMoudule::dailyDone(const std::string& id) const {
    // Used by the finish-all task in progressOf, which has already checked that there is a user;
    // this method relies on that.
    const auto& u = user();
    auto table = BonusContainer::instance();
    // A task claimed today is done whatever its counter says.
    if (contains(u->bonusData->everyDayTaskList, id)) return true;
    auto it = table->mapEveryDayBonus.find(id);
    // An id the table does not know counts as done, so a leftover id in needFinishIdList cannot
    // block the finish-all task.
    if (it == table->mapEveryDayBonus.end() || !it->second) return true;
    const auto& t = *it->second;
    const int32_t type = t.type();
    // bonusCounter gives null for a type without a counter, and then the card checks below decide.
    // With a count of 5, a counter of 4 is not done and 5 is.
    if (const int32_t* counter = bonusCounter(*u->bonusData, type)) return *counter >= t.count;
    if (type == BonusContainer::BONUS_TYPE_GET_MONTHCARD) return _monthCardState != 0;
    if (type == BonusContainer::BONUS_TYPE_FOREVERMONTHCARD) return _foreverMonthCarState != 0;
    return true;
}

// Gates come first and numbers after. An empty result means no row and no dot, so a task that must
// stay hidden has to be stopped before the TaskProgress is filled.
std::optional<BonusMoudule::TaskProgress> BonusMoudule::progressOf(const BonusBasicData& task) const {
    const auto& u = user();
    if (!u || !task.bonus) return std::nullopt;
    const auto& content = *task.bonus;
    const int32_t type = content.type;
    if (type == BonusContainer::BONUS_TYPE_GET_VIP) {
        auto vip = VipContainer::instance()->readVipPrivilegeData(vipLevelOf(*u));
        // The VIP gift exists only where the player's VIP level has rewards; without them there
        // would be an empty row to claim.
        if (!vip || !vip->vipEveryDayBonus || vip->vipEveryDayBonus->empty()) return std::nullopt;
    }
    const auto& bonus = *u->bonusData;
    const bool daily = BonusContainer::isEveryDayTaskByType(type);
    // Daily and main-line claims are kept in separate lists. The previous task is looked up in the
    // same list as the task itself, so a daily task's predecessor must be among the claimed daily
    // ones.
    const auto& claimedList = daily ? bonus.everyDayTaskList : bonus.receiveBonusIdList;
    const bool claimed = contains(claimedList, task.id);
    const bool preMet = !content.preTaskId || content.preTaskId->empty() || contains(claimedList, *content.preTaskId);
    // A claimed main-line task disappears, while a claimed daily task keeps its row and is marked
    // as claimed.
    if (claimed && !daily) return std::nullopt;
    // The level bound is inclusive: a task with showLevelCondtion 10 is hidden at level 9 and
    // appears at level 10.
    if (content.showLevelCondtion > u->level || !preMet) return std::nullopt;

    TaskProgress p;
    p.claimed = claimed && daily;
    // Caps the shown progress at the target, so 7 of 5 reads 5 of 5 and still passes the "current
    // >= target" test used for the dots.
    auto mainLine = [&](int32_t current, int32_t target) {
        p.current = std::min(current, target);
        p.target = target;
        p.kind = BonusUiData::KIND_MAIN_LINE;
    };
    auto params = dynamic_cast<const BonusMainlineData*>(&task);
    // A task of another class has no parameters and gets 0 for both. What each parameter means
    // depends on the type, so check the case below before reusing one.
    const int32_t one = params ? params->paramOne : 0, two = params ? params->paramTwo : 0;
    // Counter types take this short way only when daily; a main-line task whose type also has a
    // counter goes on to the switch. The value is not capped here, so 7 of 5 is shown as it is.
    if (const int32_t* counter = bonusCounter(bonus, type); counter && daily) {
        auto d = dynamic_cast<const BonusEveryDayData*>(&task);
        p.current = *counter;
        p.target = d ? d->count : 0;
        return p;
    }
    switch (type) {
        case BonusContainer::BONUS_TYPE_LEVEL: {
            auto l = dynamic_cast<const BonusLevelData*>(&task);
            // The level is left uncapped, unlike the cases that go through mainLine, so the kind
            // has to be set by hand.
            p.current = u->level;
            p.target = l ? l->level : 0;
            p.kind = BonusUiData::KIND_MAIN_LINE;
            break;
        }
        case BonusContainer::BONUS_TYPE_INST: {
            auto s = dynamic_cast<const BonusInstanceData*>(&task);
            // A stage with no record for the player counts as not passed, giving 0 of 1.
            auto stage = s ? u->readStorylineData(s->chapterId, s->instanceID) : nullptr;
            p.current = stage && stage->bPass ? 1 : 0;
            p.target = 1;
            p.kind = BonusUiData::KIND_MAIN_LINE;
            break;
        }
        // paramTwo picks the quality and paramOne is the number needed: with 3 and 4, the target
        // is 3 heroes counted for quality 4.
        case BonusContainer::BONUS_TYPE_GET_HERO: mainLine(u->getHeroAmountOnQuality(two), one); break;
        case BonusContainer::BONUS_TYPE_JJC_SUCCESS: mainLine(bonus.jjcSuccessTimes, one); break;
        case BonusContainer::BONUS_MAIN_TYPE_SEND_POWER: mainLine(bonus.sendPowerTotalTimes, one); break;
        case BonusContainer::BONUS_MAIN_TYPE_ARTIFACT_BATTLE: {
            const auto& entrances = u->artifactBattle().entrances;
            // Entrances are keyed by the number as text. paramOne names the entrance and paramTwo
            // the difficulty to reach; an entrance with no record counts as difficulty 0.
            auto e = entrances.find(std::to_string(one));
            mainLine(e == entrances.end() ? 0 : e->second.recordDifficulty, two);
            break;
        }
        case BonusContainer::BONUS_MAIN_TYPE_GET_ROZIVIPET: {
            int32_t pets = 0;
            // The pet list can hold null entries, so its size is not the pet count: five entries
            // with two nulls give 3.
            if (u->rozivi)
                pets = static_cast<int32_t>(std::count_if(u->rozivi->pets.begin(), u->rozivi->pets.end(),
                                                          [](const auto& pet) { return pet != nullptr; }));
            mainLine(pets, one);
            break;
        }
        case BonusContainer::BONUS_MAIN_TYPE_GET_ROZIVIPET_LEVEL:
            // paramTwo is the level asked about and paramOne the number of pets needed.
            mainLine(u->rozivi ? u->rozivi->getPetAmoutOverLevel(two) : 0, one);
            break;
        case BonusContainer::BONUS_MAIN_TYPE_DISCOVERY:
            mainLine(u->forest ? u->forest->exploreTotalAmount : 0, one);
            break;
        case BonusContainer::BONUS_MAIN_TYPE_ROZIVI: mainLine(u->rozivi ? u->rozivi->level : 0, one); break;
        case BonusContainer::BONUS_TYPE_GET_MONTHCARD:
            // Whatever non-zero state the server sent counts as owning the card, shown as 1 of 1.
            // The kind stays daily, as TaskProgress sets it.
            p.current = _monthCardState != 0 ? 1 : 0;
            p.target = 1;
            break;
        case BonusContainer::BONUS_TYPE_FOREVERMONTHCARD:
            p.current = _foreverMonthCarState != 0 ? 1 : 0;
            p.target = 1;
            break;
        case BonusContainer::BONUS_TYPE_GET_VIP:
            // Reached as soon as it is listed, because the gate at the top has already dropped VIP
            // levels without a gift; only the claim mark can still differ.
            p.current = 1;
            p.target = 1;
            break;
        case BonusContainer::BONUS_TYPE_EVERYDAY_FINISH: {
            auto d = dynamic_cast<const BonusEveryDayData*>(&task);
            // An empty list of required tasks is met at once, while a task that is not a
            // BonusEveryDayData stays at 0 of 1.
            const bool all = d && std::all_of(d->needFinishIdList.begin(), d->needFinishIdList.end(),
                                              [&](const std::string& id) { return dailyDone(id); });
            p.current = all ? 1 : 0;
            p.target = 1;
            break;
        }
        default: break;  // no rule (type 3 among them): 0 of 0, which counts as done
    }
    return p;
}

BonusUiDataPtr BonusMoudule::readTaskRow(const BonusBasicData& task) const {
    const auto p = progressOf(task);
    if (!p) return nullptr;
    const auto& u = user();
    // Needs no null check, since progressOf returns nothing for a task without content.
    const auto& content = *task.bonus;
    auto row = std::make_shared<BonusUiData>();
    row->id = task.id;
    row->description = content.description;
    row->isReceive = p->claimed;
    row->name = task.bonusName;
    row->resID = content.iconId;
    row->ruleCurAmount = p->current;
    row->ruleMaxAmount = p->target;
    row->type = p->kind;
    if (content.type == BonusContainer::BONUS_TYPE_GET_VIP) {
        auto vip = VipContainer::instance()->readVipPrivilegeData(vipLevelOf(*u));
        // The VIP gift's rewards come from the VIP table at the player's level, not from the
        // task's own list.
        row->bonusAry = views(vip ? vip->vipEveryDayBonus : std::nullopt);
        // Fills in the first "[lv]" only, and 4 is that marker's length: at VIP level 3, "Gift
        // [lv]" becomes "Gift 3".
        if (auto at = row->name.find("[lv]"); at != std::string::npos)
            row->name.replace(at, 4, std::to_string(vipLevelOf(*u)));
    } else {
        row->bonusAry = views(content.bonusRewardList);
    }
    return row;
}

BonusUiDataPtr BonusMoudule::energyRow() {
    const auto& u = user();
    auto table = BonusContainer::instance();
    if (!u || table->sendPowerData.empty()) return nullptr;
    auto& bonus = *u->bonusData;
    // Must run before energyIndex and canGetEnergy are read below, so that the row shows the
    // window and flag as the check leaves them.
    checkGetEnergy(bonus);
    const auto& windows = table->sendPowerData;
    // The index comes from the server, so it is tested against the table: with three windows, 0 to
    // 2 give a row, and -1 or 3 give none.
    if (bonus.energyIndex < 0 || static_cast<size_t>(bonus.energyIndex) >= windows.size()) return nullptr;
    const auto& w = windows[static_cast<size_t>(bonus.energyIndex)];
    if (!w) return nullptr;
    auto row = std::make_shared<BonusUiData>();
    row->id = w->id;
    row->name = w->name.value_or("");
    row->description = w->description.value_or("");
    row->resID = w->iconId;
    row->bonusAry = views(w->getPower);
    // A window not open for collection shows 0 of 1, which sorts it among the tasks not yet
    // reached.
    row->ruleCurAmount = bonus.canGetEnergy ? 1 : 0;
    row->ruleMaxAmount = 1;
    row->type = BonusUiData::KIND_DAILY;
    return row;
}

int BonusMoudule::sortGroup(const BonusUiData& r) {
    // Tested first, because a claimed daily task usually still has full progress: 5 of 5 claimed
    // goes last, 5 of 5 unclaimed goes first.
    if (r.isReceive) return 2;
    // Both amounts must be non-zero for the first group, so a row at 0 of 0 lands in the middle
    // one.
    if (r.ruleCurAmount != 0 && r.ruleMaxAmount != 0 && r.ruleCurAmount >= r.ruleMaxAmount) return 0;
    return 1;
}

// Rows are dereferenced without a check, so the list must hold no null; the builders below push
// only rows they really got.
void BonusMoudule::sortRows(std::vector<BonusUiDataPtr>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const BonusUiDataPtr& a, const BonusUiDataPtr& b) {
        const int ga = sortGroup(*a), gb = sortGroup(*b);
        if (ga != gb) return ga < gb;
        return LocaleText::compare(a->id, b->id) < 0;
    });
}

std::vector<BonusUiDataPtr> BonusMoudule::dailyRows() {
    std::vector<BonusUiDataPtr> rows;
    if (!user()) return rows;
    for (const auto& [id, t] : BonusContainer::instance()->mapEveryDayBonus)
        if (t)
            if (auto r = readTaskRow(*t)) rows.push_back(r);
    // Added before sorting, so the free-energy row takes its place by the same rules as the tasks.
    if (auto e = energyRow()) rows.push_back(e);
    sortRows(rows);
    return rows;
}

std::vector<BonusUiDataPtr> BonusMoudule::mainLineRows() const {
    std::vector<BonusUiDataPtr> rows;
    if (!user()) return rows;
    for (const auto& t : BonusContainer::instance()->mainLineTasks())
        if (auto r = readTaskRow(*t)) rows.push_back(r);
    sortRows(rows);
    return rows;
}

std::vector<BonusUiDataPtr> BonusMoudule::mailRows() const {
    const auto& u = user();
    // Each row is paired with its mail's timestamp, which mailRow does not copy into the row but
    // the sort needs.
    std::vector<std::pair<double, BonusUiDataPtr>> mails;
    if (u)
        for (const auto& [id, m] : u->mailList)
            if (m) mails.emplace_back(m->timeStamp, mailRow(*m));
    std::stable_sort(mails.begin(), mails.end(), [](const auto& a, const auto& b) {
        // Newest first; mails with the same timestamp fall back to id order, which keeps the list
        // steady between redraws.
        if (a.first != b.first) return a.first > b.first;
        return LocaleText::compare(a.second->id, b.second->id) < 0;
    });
    std::vector<BonusUiDataPtr> rows;
    for (auto& [t, r] : mails) rows.push_back(std::move(r));
    return rows;
}

// --- red dots

bool BonusMoudule::mainLineTipsVisible() const {
    // Claimed tasks need no test here because progressOf gives nothing for a claimed main-line
    // task.
    if (!user()) return false;
    for (const auto& t : BonusContainer::instance()->mainLineTasks())
        if (auto p = progressOf(*t); p && p->current >= p->target) return true;
    return false;
}

bool BonusMoudule::dailyTipsVisible() {
    if (!user()) return false;
    // Unlike main-line tasks, claimed daily ones still report progress and have to be skipped, or
    // the dot would stay on after a claim.
    for (const auto& [id, t] : BonusContainer::instance()->mapEveryDayBonus)
        if (t)
            if (auto p = progressOf(*t); p && !p->claimed && p->current >= p->target) return true;
    // The energy window is checked only when no task has lit the dot already, so do not count on
    // this method to refresh the energy state.
    return !BonusContainer::instance()->sendPowerData.empty() && checkGetEnergy(*user()->bonusData);
}

bool BonusMoudule::mailTipsVisible() const {
    const auto& u = user();
    // A mail lights the dot just by being held, with or without attachments.
    return u && !u->mailList.empty();
}

bool BonusMoudule::friendsTipsVisible() const {
    const auto& u = user();
    return u && u->friendsList && !u->friendsList->energyReceive.empty();
}

bool BonusMoudule::tipsVisible() {
    return mainLineTipsVisible() || dailyTipsVisible() || mailTipsVisible() || friendsTipsVisible();
}

// --- tabs

void BonusMoudule::onClickDailyTab(const MessagePtr&) {
    showType = IPanelBonus::BONUS_TYPE_DAILY;
    updatePanel(showType);
}

void BonusMoudule::onClickMainLineTab(const MessagePtr&) {
    showType = IPanelBonus::BONUS_TYPE_MAIN_LINE;
    updatePanel(showType);
}

void BonusMoudule::onClickMailTab(const MessagePtr&) {
    // Only the tab is selected here. The rows are drawn when updatePanel is next called, which
    // then finds showType already on mail.
    showType = IPanelBonus::BONUS_TYPE_MAIL;
    TaskFeatureLink::get().requestMailList();
}

void BonusMoudule::onClickFriendsBonus(const MessagePtr&) {
    // showType is left alone, so a later updatePanel draws the last selected list tab, not the
    // friends tab.
    UIMain::instance()->showPanel(IPanelBonus::ID, true);
    TaskFeatureLink::get().requestFriendList();
}

// --- claims

void BonusMoudule::claim(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<BonusEvent>(msg);
    // A message of another class, or one without a row, is dropped without sending anything.
    if (!e || !e->bonusData) return;
    auto info = std::make_shared<DBonusRequestInfo>();
    info->bonusId = e->bonusData->id;
    // The type is looked up from the table by id, because the row carries only its display kind.
    info->type = BonusContainer::instance()->getTaskTypeById(info->bonusId);
    auto req = std::make_shared<CBonusRequest>();
    req->requestInfoList.push_back(info);
    NetMessageHelper::sendMsg(req, {SBonusResponse::MSG_NUM, SBonusError::MSG_NUM});
}

void BonusMoudule::onBonusResponse(const std::shared_ptr<SBonusResponse>& msg) {
    const auto& u = user();
    if (!u) return;
    auto& bonus = *u->bonusData;
    // A free-energy collection goes into neither claim list; the reply closes the current window
    // and names the index to show next.
    if (msg->type == BonusContainer::BONUS_TYPE_GET_ENERGY) {
        bonus.canGetEnergy = false;
        bonus.energyIndex = msg->energyIndex;
        bonus.lastGetEnergyTime = msg->lastGetEnergyTime;
    } else {
        // A reference into the player's record, so the push below changes the record itself. It
        // must be the list progressOf reads for this task, or the row would stay claimable.
        auto& list = BonusContainer::instance()->isEveryDayTaskById(msg->bonusId) ? bonus.everyDayTaskList
                                                                                 : bonus.receiveBonusIdList;
        // The list is optional and may be absent before the first claim, so it is created before
        // the push.
        if (!list) list.emplace();
        list->push_back(msg->bonusId);
    }
    refreshTips();
    u->addRewardList(&msg->rewardList, std::string(REASON));
    showGetBonus(grantedRewardViews(msg->rewardList), false);
    MainModule::instance()->refreshTop();
    // Redrawn last, so the rows see both the new claim and whatever the rewards changed in the
    // player's data.
    updatePanel(showType);
}

// A refusal leaves the record untouched; a code without its own text shows the unknown-error one.
void BonusMoudule::onBonusError(const std::shared_ptr<SBonusError>& msg) {
    ConfirmModule::instance()->showPanel(text(SBonusError::textKey(msg->code)));
}

void BonusMoudule::onBonuseConsumeRefreshResponse(const std::shared_ptr<SBonuseConsumeRefreshResponse>& msg) {
    const auto& u = user();
    if (!u) return;
    // The values replace the stored ones instead of adding to them. Nothing is redrawn, so they
    // show when rows or dots are next built.
    u->bonusData->cashConsume = msg->cashConsume;
    u->bonusData->energyConsume = msg->energyConsume;
}

// --- mail

void BonusMoudule::onClickReceiveMailBonus(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<BonusEvent>(msg);
    if (e && e->bonusData) TaskFeatureLink::get().collectMail(e->bonusData->id);
}

// --- friends' gifts

void BonusMoudule::updateFriendsBonusPanel() {
    const auto& u = user();
    if (!u || !u->friendsList) return;
    const auto& list = *u->friendsList;
    auto limits = FriendsContainer::instance()->readInteractData();
    // With a limit of 20 and 5 collected, 15 are left. Without the limits entry the limit is 0, so
    // no gift is marked as receivable.
    const int32_t left = (limits ? limits->maxEnergyTimes : 0) - list.getEnergyEveryDay;
    std::vector<BonusFriendUiDataPtr> rows;
    for (const auto& tag : list.energyReceive) {
        auto f = std::find_if(list.friends.begin(), list.friends.end(),
                              [&](const FriendsPtr& p) { return p && p->gamerTag == tag; });
        if (f != list.friends.end()) {
            rows.push_back(giftRow(**f, left > 0, vipLevelOf(*u)));
        } else {
            // A sender missing from the friend list still gets a row, carrying only the tag, which
            // is what a collection needs.
            auto bare = std::make_shared<BonusFriendUiData>();
            bare->id = tag;
            rows.push_back(bare);
        }
    }
    auto* p = panel();
    if (!p) return;
    p->lastReceiveTime(left);
    p->showFriendsBonus(rows);
}

void BonusMoudule::onClickReceiveFriendsBonus(const MessagePtr& msg) {
    auto e = std::dynamic_pointer_cast<BonusFriendEvent>(msg);
    const auto& u = user();
    if (!e || !e->bonusData || !u || !u->friendsList) return;
    auto limits = FriendsContainer::instance()->readInteractData();
    // Stops a collection past the daily limit before it is sent. A missing limits entry means a
    // limit of 0, which refuses the gift.
    if (u->friendsList->getEnergyEveryDay >= (limits ? limits->maxEnergyTimes : 0)) {
        ConfirmModule::instance()->showPanel(text("BONUS_FAIL_FULL_GETENERGYTIMES"));
        return;
    }
    // Kept before the request goes out, because the reply names only the sender's tag while
    // onBonusGetEnergy needs the row object to mark it as received.
    _bonusFriendUiData = e->bonusData;
    TaskFeatureLink::get().collectEnergy(e->bonusData->id);
}

void BonusMoudule::onBonusGetEnergy(const EnergyGiftResult& msg) {
    const auto& u = user();
    // The refusals are dealt with first and return early, so they show their message and leave
    // energy, count and gift list as they were.
    if (msg.result == EnergyGiftResult::GET_ENERGY_MAX) {
        ConfirmModule::instance()->showPanel(text("BONUS_FAIL_FULL_GETENERGYTIMES"));
        return;
    }
    if (msg.result == EnergyGiftResult::NO_THIS_FRIENDS) {
        ConfirmModule::instance()->showPanel(text("BONUS_FAIL_NO_THIS_FRIENDS"));
        return;
    }
    if (msg.result != EnergyGiftResult::SUCCESS) {
        ConfirmModule::instance()->showPanel("领取体力未知错误: " + std::to_string(msg.result));
        return;
    }
    if (!u) return;
    auto energy = std::make_shared<RewardUiData>();
    energy->type = 300;
    energy->curAmount = energy->designAmount = msg.energy;
    showGetBonus({energy}, true);
    u->changeEnergy(msg.energy);
    // The server's count replaces the local one instead of being incremented, so the two cannot
    // drift apart.
    u->friendsList->getEnergyEveryDay = msg.getEnergyEveryDay;
    MainModule::instance()->refreshTop();
    // Must come before the friends dot is computed at the end; otherwise collecting the last gift
    // would leave the dot lit.
    u->friendsList->removeReceive(msg.gamerTag);
    auto limits = FriendsContainer::instance()->readInteractData();
    auto* p = panel();
    if (p) p->lastReceiveTime((limits ? limits->maxEnergyTimes : 0) - msg.getEnergyEveryDay);
    if (_bonusFriendUiData) {
        // Set on the remembered row before the screen is told to refresh it, so the screen reads
        // the new state.
        _bonusFriendUiData->isReceive = true;
        if (p) p->refreshReceive(_bonusFriendUiData);
    }
    if (p) p->setTipsVisible(IPanelBonus::BONUS_TYPE_FRIENDS, friendsTipsVisible());
}

}  // namespace vt
