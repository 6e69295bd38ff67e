// Tasks (group 14): the player's task record (1014006), answered with today's counters (TaskCounters.h) and the
// free-energy window of the server's clock, and claims (1014001) of a main-line task (once), a daily task (once
// a server day) or the open free-energy window (once per window). A claim is granted only when the stored
// player has reached the task by the same rules the client shows; a second claim, a task not reached and an
// unknown id are refused with their code and change nothing. Rewards come from the task table.
// The seven-day carnival (group 40): its record (1040001) with the server's day (TaskCounters.h), and a task's
// claim or the overflow item's purchase (1040003), decided by the day, the record and the player's cash.
#include <algorithm>

#include "HandlerTable.h"
#include "StageFights.h"
#include "TaskCounters.h"
#include "TopUpCards.h"
#include "ZoneServer.h"
#include "core/base/Module.h"
#include "features/task/BonusMessages.h"
#include "features/task/SevenDayCrazyMessages.h"
#include "model/tables/BonusContainer.h"
#include "model/tables/SevenDayCrazyContainer.h"
#include "model/tables/VipContainer.h"
#include "platform/runtime/Clock.h"

namespace vt::zone {

namespace {

// Reward source tag passed to grantDesignReward for task claims and energy windows alike; carnival
// rewards carry their own tag.
constexpr const char* REASON = "BONUS";

// A list that was never created counts as empty, so a player with no claims yet needs no special
// case in the callers.
bool contains(const std::optional<std::vector<std::string>>& list, const std::string& id) {
    return list && std::find(list->begin(), list->end(), id) != list->end();
}

// A player without a top-up record counts as level 0, which onClaim then looks up in the VIP table
// like any other level.
int32_t vipLevelOf(const DUserInfo& u) { return u.topUpInfo ? u.topUpInfo->vipLevel : 0; }

// The window rule of the client on the server's clock: the window open now and not yet collected in, else
// none; `next` is the window to show after (the next one, the first after the last).
struct Window {
    // Null when no window can be collected now, either because none is running or because the
    // running one was already collected.
    EnergySendDataPtr open;
    int32_t nextIndex = 0;
    int64_t start = 0;
};

// Walks today's windows in table order and stops at the first one not yet over, so the table must
// list them by ascending start time. With one-hour windows at 12:00 and 18:00, 12:30 gives the
// first as open, or the index of the second once collected; 14:00 gives only the second's index.
Window openWindow(const BonusContainer& t, const DUserBonusInfo& b, int64_t now) {
    Window out;
    const auto day = runtime::Calendar::local(now);
    const auto& ws = t.sendPowerData;
    for (size_t i = 0; i < ws.size(); ++i) {
        const auto& w = ws[i];
        if (!w) continue;
        // The table holds only an hour and a minute, so the start is rebuilt on the current local
        // day at each call. The duration is in minutes: 120 becomes 7,200,000 ms, widened to 64
        // bits before the multiplication.
        const int64_t start = runtime::Calendar::fromLocal(day.year, day.month, day.day, w->hour, w->minite);
        const int64_t end = start + int64_t(w->duration) * 60'000;
        if (now < start) {
            out.nextIndex = w->energyIndex;
            return out;
        }
        // The end is exclusive: at exactly the end time the loop moves on to the following window.
        if (now < end) {
            // The modulo wraps the last window to the first, so collecting in the day's last one
            // points at the first. An empty slot there falls back to the current window's index.
            const auto& next = ws[(i + 1) % ws.size()];
            out.nextIndex = next ? next->energyIndex : w->energyIndex;
            // A collection inside this window has a time at or after its start and blocks a second
            // one, while one from an earlier window lies before the start and doesn't. Collected
            // at 12:10, the 12:00 window is closed but the 18:00 one still opens.
            if (!b.lastGetEnergyTime || *b.lastGetEnergyTime < static_cast<double>(start)) {
                out.open = w;
                out.nextIndex = w->energyIndex;
                out.start = start;
            }
            return out;
        }
    }
    // Reached when all of today's windows are over, or there are none; an empty table keeps index
    // 0.
    if (!ws.empty() && ws.front()) out.nextIndex = ws.front()->energyIndex;
    return out;
}

// Chapter and instance must match in the same entry and that entry must be passed; a player
// without a storyline list has passed nothing.
bool storyPassed(const DUserInfo& u, const std::string& chapterId, const std::string& instId) {
    if (!u.storylineList) return false;
    return std::any_of(u.storylineList->begin(), u.storylineList->end(), [&](const auto& p) {
        return p && p->chapterId == chapterId && p->instId == instId && p->bPass;
    });
}

// Counts the pets at or above minLevel, skipping empty slots. Passing INT32_MIN turns the level
// test off, which is how reached() counts pets of any level.
int32_t pets(const DUserInfo& u, int32_t minLevel) {
    if (!u.rozivi) return 0;
    return static_cast<int32_t>(std::count_if(u.rozivi->pets.begin(), u.rozivi->pets.end(),
                                              [&](const auto& p) { return p && p->level >= minLevel; }));
}

// Reads artifactBattle when present and falls back to artifactInfo only without it; the two are
// never merged. An entrance without an entry gives 0.
int32_t artifactRecord(const DUserInfo& u, const std::string& entrance) {
    const auto& info = u.artifactBattle ? u.artifactBattle : u.artifactInfo;
    if (!info) return 0;
    for (const auto& e : info->entrancesList)
        if (e && e->id == entrance) return e->recordDifficulty;
    return 0;
}

// Whether the stored player has reached the task, by the client's progress rules.
bool reached(const DUserInfo& u, const DUserBonusInfo& b, const BonusContainer& t, const BonusBasicData& task,
             int64_t now, int depth = 0) {
    const int32_t type = task.type();
    // Daily types that have a counter are settled here and never get to the switch: a count of 4
    // against a required 5 is not reached, 5 is.
    if (const int32_t* c = bonusCounter(b, type); c && BonusContainer::isEveryDayTaskByType(type)) {
        auto d = dynamic_cast<const BonusEveryDayData*>(&task);
        return d && *c >= d->count;
    }
    auto m = dynamic_cast<const BonusMainlineData*>(&task);
    // What the two parameters mean depends on the type. For heroes and pet levels, one is how many
    // and two is the minimum: 3 and 5 ask for three heroes strengthened to at least 5. For the
    // artifact battle, one is the entrance id and two the difficulty to have recorded there.
    const int32_t one = m ? m->paramOne : 0, two = m ? m->paramTwo : 0;
    switch (type) {
        case BonusContainer::BONUS_TYPE_LEVEL: {
            auto l = dynamic_cast<const BonusLevelData*>(&task);
            return l && u.level >= l->level;
        }
        case BonusContainer::BONUS_TYPE_INST: {
            auto s = dynamic_cast<const BonusInstanceData*>(&task);
            return s && storyPassed(u, s->chapterId, s->instanceID);
        }
        case BonusContainer::BONUS_TYPE_GET_HERO:
            return std::count_if(u.allHeroes.begin(), u.allHeroes.end(),
                                 [&](const auto& h) { return h && h->strengthen >= two; }) >= one;
        case BonusContainer::BONUS_TYPE_JJC_SUCCESS: return b.jjcSuccessTimes >= one;
        case BonusContainer::BONUS_MAIN_TYPE_SEND_POWER: return b.sendPowerTotalTimes >= one;
        case BonusContainer::BONUS_MAIN_TYPE_ARTIFACT_BATTLE: return artifactRecord(u, std::to_string(one)) >= two;
        case BonusContainer::BONUS_MAIN_TYPE_GET_ROZIVIPET: return pets(u, INT32_MIN) >= one;
        case BonusContainer::BONUS_MAIN_TYPE_GET_ROZIVIPET_LEVEL: return pets(u, two) >= one;
        case BonusContainer::BONUS_MAIN_TYPE_DISCOVERY:
            return (u.forestInfo ? u.forestInfo->exploreTotalAmount : 0) >= one;
        case BonusContainer::BONUS_MAIN_TYPE_ROZIVI: return (u.rozivi ? u.rozivi->level : 0) >= one;
        case BonusContainer::BONUS_TYPE_GET_MONTHCARD: return u.topUpInfo && monthCardInForce(*u.topUpInfo, now);
        case BonusContainer::BONUS_TYPE_FOREVERMONTHCARD: return u.topUpInfo && foreverCardOwned(*u.topUpInfo);
        case BonusContainer::BONUS_TYPE_EVERYDAY_FINISH: {
            auto d = dynamic_cast<const BonusEveryDayData*>(&task);
            // A finish-all task met inside another one counts as done at once. This keeps the
            // recursion one level deep even if such tasks list each other or themselves.
            if (!d || depth > 0) return d != nullptr;
            // A listed task counts when it was claimed or merely reached, so its own reward need
            // not be collected first. An id missing from the daily table doesn't hold the player
            // back.
            return std::all_of(d->needFinishIdList.begin(), d->needFinishIdList.end(), [&](const std::string& id) {
                if (contains(b.everyDayTaskList, id)) return true;
                auto it = t.mapEveryDayBonus.find(id);
                return it == t.mapEveryDayBonus.end() || !it->second || reached(u, b, t, *it->second, now, depth + 1);
            });
        }
        default: return true;  // a type without a rule shows as done on the client
    }
}

void replyData(ZoneRequest& req) {
    auto* b = taskCounters(req);
    if (!b) return;
    auto answer = std::make_shared<SBonusDataResponse>();
    // The answer gets its own copy of the record, so later changes to the stored one don't alter
    // this message's fields.
    answer->bonusInfo = std::make_shared<DUserBonusInfo>(*b);
    const auto w = openWindow(*BonusContainer::instance(), *b, req.server().nowMs());
    // Both energy fields come from one openWindow result, so the flag and the index agree: while
    // the flag is set, the index is that of the open window itself.
    answer->canGetEnergy = w.open != nullptr;
    answer->energyIndex = w.nextIndex;
    if (auto u = req.user(); u && u->topUpInfo) {
        answer->monthCardState = monthCardInForce(*u->topUpInfo, req.server().nowMs()) ? 1 : 0;
        answer->forevermonthCardState = foreverCardOwned(*u->topUpInfo) ? 1 : 0;
    }
    req.reply(answer);
}

// --- 1014006

void onData(ZoneRequest& req) { replyData(req); }

// --- 1014001

void claimEnergy(ZoneRequest& req, DUserBonusInfo& b, const std::string& id) {
    const auto w = openWindow(*BonusContainer::instance(), b, req.server().nowMs());
    // The id must be that of the window open at this moment; a claim for an earlier, later or
    // already collected window ends here before anything is granted.
    if (!w.open || w.open->id != id) {
        req.refuse(SBonusError::FAIL_TYPE_UNCOMPLETE_CONDITION, "no open window " + id);
        return;
    }
    auto answer = std::make_shared<SBonusResponse>();
    answer->bonusId = id;
    answer->type = BonusContainer::BONUS_TYPE_GET_ENERGY;
    if (w.open->getPower)
        for (const auto& r : *w.open->getPower)
            if (r)
                if (auto g = grantDesignReward(req, *r, REASON)) answer->rewardList.push_back(g);
    // The time must be stored before openWindow is called again below: it marks this window as
    // collected, so the answer's index moves on to the next window instead of repeating this one.
    b.lastGetEnergyTime = static_cast<double>(req.server().nowMs());
    answer->lastGetEnergyTime = *b.lastGetEnergyTime;
    answer->energyIndex = openWindow(*BonusContainer::instance(), b, req.server().nowMs()).nextIndex;
    req.markChanged();
    req.reply(answer);
}

void onClaim(ZoneRequest& req) {
    auto msg = req.as<CBonusRequest>();
    auto u = req.user();
    auto* b = taskCounters(req);
    // Exactly one claim is taken per request; an empty list or several entries are refused as a
    // whole.
    if (!msg || !u || !b || msg->requestInfoList.size() != 1 || !msg->requestInfoList.front()) {
        req.refuse(SBonusError::FAIL_TYPE_NOBONUS_CONDITION, "no single claim");
        return;
    }
    const std::string id = msg->requestInfoList.front()->bonusId;
    auto table = BonusContainer::instance();
    // Energy windows branch off before the task lookup, because they are limited by the last
    // collection time and not by a list of claimed ids.
    if (table->getTaskTypeById(id) == BonusContainer::BONUS_TYPE_GET_ENERGY) return claimEnergy(req, *b, id);
    auto task = table->readTask(id);
    if (!task || !task->bonus) {
        req.refuse(SBonusError::FAIL_TYPE_NOBONUS_CONDITION, "no task " + id);
        return;
    }
    const bool daily = table->isEveryDayTaskById(id);
    // A reference into the stored record, so the push further down is what records the claim. The
    // preceding task is looked up in this same list: a daily task's predecessor must be among the
    // daily claims, a main-line one's among the main-line claims.
    auto& claimed = daily ? b->everyDayTaskList : b->receiveBonusIdList;
    const auto& pre = task->bonus->preTaskId;
    BonusRewards rewards = task->bonus->bonusRewardList;
    // The VIP gift takes its rewards from the player's current VIP level in place of the task's
    // own list. A level without a gift is refused before the repeat check, so it gets the no-bonus
    // code.
    if (task->type() == BonusContainer::BONUS_TYPE_GET_VIP) {
        auto vip = VipContainer::instance()->readVipPrivilegeData(vipLevelOf(*u));
        rewards = vip ? vip->vipEveryDayBonus : std::nullopt;
        if (!rewards || rewards->empty()) {
            req.refuse(SBonusError::FAIL_TYPE_NOBONUS_CONDITION, "no VIP gift at this level");
            return;
        }
    }
    // Tested before the conditions, so a claimed task answers with the repeat code even if its
    // conditions no longer hold.
    if (contains(claimed, id)) {
        req.refuse(SBonusError::FAIL_TYPE_REPEAT, "task " + id + " already claimed");
        return;
    }
    // Level, predecessor and progress must all hold; an absent or empty predecessor id asks for
    // nothing.
    if (u->level < task->bonus->showLevelCondtion || (pre && !pre->empty() && !contains(claimed, *pre)) ||
        !reached(*u, *b, *table, *task, req.server().nowMs())) {
        req.refuse(SBonusError::FAIL_TYPE_UNCOMPLETE_CONDITION, "task " + id + " not reached");
        return;
    }
    if (!claimed) claimed.emplace();
    // Every refusal lies above this line, so a refused claim neither enters the list nor grants a
    // reward.
    claimed->push_back(id);
    auto answer = std::make_shared<SBonusResponse>();
    answer->bonusId = id;
    answer->type = task->type();
    if (rewards)
        for (const auto& r : *rewards)
            if (r)
                if (auto g = grantDesignReward(req, *r, REASON)) answer->rewardList.push_back(g);
    req.markChanged();
    req.reply(answer);
}

// --- 1040001

void onCarnival(ZoneRequest& req) {
    auto msg = req.as<CSevenDayCrazyRefreshRequest>();
    auto* c = carnivalOf(req);
    if (!msg || !c) return req.refuse(SSevenDayCrazyErrorResponse::CONDITION_NOMATCH, "no carnival request");
    auto answer = std::make_shared<SSevenDayCrazyRefreshResponse>();
    answer->crazyInfo = std::make_shared<DUserSevenDayCrazyInfo>(*c);
    answer->currentDay = c->currentDay;
    answer->show = msg->show;
    req.reply(answer);
}

// --- 1040003

void onCarnivalClaim(ZoneRequest& req) {
    using E = SSevenDayCrazyErrorResponse;
    auto msg = req.as<CSevenDayCrazyGetRewardsRequest>();
    auto* c = carnivalOf(req);
    auto table = SevenDayCrazyContainer::getInstance();
    // A missing message, record or task all end in the same refusal, and the table is only asked
    // once the first two exist.
    auto task = msg && c ? table->readSevenDayCrazyData(msg->activityId) : nullptr;
    if (!task) return req.refuse(E::CONDITION_NOMATCH, "no carnival task");
    const std::string& id = task->id;
    if (c->viewClosed) return req.refuse(E::VIEWCLOSED, "the carnival is over");
    if (std::find(c->finishedActivityList.begin(), c->finishedActivityList.end(), id) != c->finishedActivityList.end())
        return req.refuse(E::ALREADY_FINISH, id + " already done");
    const int32_t day = table->getDayCanFinishActivity(id);
    // Day 0 is refused outright. Tasks of earlier days stay claimable: on day 3, those of days 1
    // to 3 pass and one of day 4 doesn't.
    if (day == 0 || day > c->currentDay) return req.refuse(E::CURRENTDAY_NOMATCH, id + " is of day " + std::to_string(day));
    // The purchase is charged only after the closed, repeat and day checks, and no refusal follows
    // a successful charge, so cash is never taken for a refused request. A negative price in the
    // table is charged as 0.
    if (task->type == SevenDayCrazyData::OVERFLOW_BONUS) {
        if (!req.charge(Currency::Cash, std::max(task->one(), 0), "SEVENDAY_OVERFLOW_STORE"))
            return req.refuse(E::CASH_NOENOUGH, "cash for " + id);
    } else if (task->type == SevenDayCrazyData::EVERYDAY_PAY) {
        // The day's top-up: cash topped up on the task's own carnival day, at least the task's amount.
        const int64_t dayStart = taskDayStart(static_cast<int64_t>(c->startTime), req.server().options().taskResetHour) +
                                 int64_t(day - 1) * 86'400'000;
        // The day asked for is the task's, not today: a task of day 3 looks 172,800,000 ms after
        // the start of the carnival's first day, so it can still be claimed later. A session
        // without an account counts as nothing paid.
        const int64_t paid = req.session().account ? toppedUpOn(*req.session().account, dayStart) : 0;
        // An amount of 0 in the table still needs a top-up of at least 1.
        if (paid < std::max(task->one(), 1)) return req.refuse(E::CONDITION_NOMATCH, id + " not topped up that day");
    } else if (!task->progressOf(*c).reached) {
        return req.refuse(E::CONDITION_NOMATCH, id + " not reached");
    }
    // Purchases and task claims share this list, so the overflow item too can be had only once per
    // carnival record.
    c->finishedActivityList.push_back(id);
    auto answer = std::make_shared<SSevenDayCrazyGetRewardsResponse>();
    answer->activityId = id;
    if (task->rewardDatas)
        for (const auto& r : *task->rewardDatas)
            if (r)
                if (auto g = grantDesignReward(req, *r, "SEVENDAY_CRAZY")) answer->rewardInfos.push_back(g);
    req.markChanged();
    req.reply(answer);
}

// Wraps the code given to req.refuse in this group's own error message; carnivalHandlers hands it
// over as the refusal builder.
NetMessagePtr carnivalError(int32_t code) { return std::make_shared<SSevenDayCrazyErrorResponse>(code); }

void registerCarnivalClasses() {
    SevenDayCrazyContainer::registerTypes();
    Module::registerMessageClass<CSevenDayCrazyRefreshRequest>(CSevenDayCrazyRefreshRequest::MSG_NUM);
    Module::registerMessageClass<CSevenDayCrazyGetRewardsRequest>(CSevenDayCrazyGetRewardsRequest::MSG_NUM);
    Module::registerMessageClass<SSevenDayCrazyRefreshResponse>(SSevenDayCrazyRefreshResponse::MSG_NUM);
    Module::registerMessageClass<SSevenDayCrazyGetRewardsResponse>(SSevenDayCrazyGetRewardsResponse::MSG_NUM);
    // The record travels inside the refresh answer instead of being sent alone, yet its class
    // needs a registration of its own.
    Module::registerMessageClass<DUserSevenDayCrazyInfo>(2040005);
    Module::registerMessageClass<SSevenDayCrazyErrorResponse>(SSevenDayCrazyErrorResponse::MSG_NUM);
}

// The task group's counterpart of carnivalError; SBonusError codes passed to req.refuse are meant
// for this builder.
NetMessagePtr bonusError(int32_t code) { return std::make_shared<SBonusError>(code); }

void registerClasses() {
    BonusContainer::registerTypes();
    Module::registerMessageClass<CBonusRequest>(CBonusRequest::MSG_NUM);
    Module::registerMessageClass<SBonusResponse>(SBonusResponse::MSG_NUM);
    Module::registerMessageClass<SBonusError>(SBonusError::MSG_NUM);
    Module::registerMessageClass<DUserBonusInfo>(2014004);
    Module::registerMessageClass<DBonusRequestInfo>(2014005);
    Module::registerMessageClass<CBonusDataRequest>(CBonusDataRequest::MSG_NUM);
    Module::registerMessageClass<SBonusDataResponse>(SBonusDataResponse::MSG_NUM);
    Module::registerMessageClass<SBonuseConsumeRefreshResponse>(SBonuseConsumeRefreshResponse::MSG_NUM);
}

}  // namespace

// The table is built on the first call and the same object is returned from then on, so callers
// may keep the reference. Its function pointers are the only way out for the handlers, which are
// local to this source.
const FeatureHandlers& taskHandlers() {
    static const FeatureHandlers f{
        .name = "task",
        .handlers = {{CBonusDataRequest::MSG_NUM, &onData}, {CBonusRequest::MSG_NUM, &onClaim}},
        .group = 14,
        .refusal = &bonusError,
        .registerClasses = &registerClasses,
    };
    return f;
}

// Separate from the task table because each table carries one group number and one refusal
// builder, and carnival refusals use a different error message.
const FeatureHandlers& carnivalHandlers() {
    static const FeatureHandlers f{
        .name = "carnival",
        .handlers = {{CSevenDayCrazyRefreshRequest::MSG_NUM, &onCarnival},
                     {CSevenDayCrazyGetRewardsRequest::MSG_NUM, &onCarnivalClaim}},
        .group = 40,
        .refusal = &carnivalError,
        .registerClasses = &registerCarnivalClasses,
    };
    return f;
}

}  // namespace vt::zone
