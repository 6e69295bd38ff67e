// The operating activities (group 32): which activities run on this zone now (the design's schedules on the
// server's clock), the hub's claims and the fund purchase, the first top-up gift and the seven-day login bonus.
// Every claim is decided here from the schedule and the stored player and granted once; a refusal is the
// group's error reply 1032099 with its code and changes nothing.
//
// Sign-in calendar: the server's month, a day signed only on its day (a missed day expires), the VIP share of a
// day claimed by a second sign, and the accumulated rewards due by the sign-in count.
// Seven-day login: day 1 is the server day the player was created; each later server day is the next day of
// the bonus whether the player logs in or not, so a missed day is expired. After the last day the bonus is over.
// Cash sign-in: each server day the player is given one gift library of the design's, and the first top-up of
// at least the design's amount that day, while the activity runs, grants it with the top-up itself.
// Spending totals of the accumulated spending activities come from the cash the player was charged on the
// server days since the activity's start; top-up totals from what the top-up handler records the same way.
#include <algorithm>
#include <cmath>

#include "HandlerTable.h"
#include "StageFights.h"
#include "ZoneServer.h"
#include "features/activity/ActivitySignModule.h"
#include "features/activity/OperatingActivityContainer.h"
#include "features/activity/OperatingActivityMessages.h"
#include "model/tables/NoticeContainer.h"
#include "platform/runtime/Clock.h"

namespace vt::zone {

// The fighting-power ranking's state, answered with the rankings (RankHandlers.cpp): the leading players and the
// asker's own row.
void fightingRankRefresh(ZoneRequest& req, DUserInfo& u);

namespace {

using E = SActivityErrorResponse;
constexpr const char* REASON = "OPERATING_ACTIVITY";
constexpr double DAY_MS = 86'400'000;

std::shared_ptr<OperatingActivityContainer> table() { return OperatingActivityContainer::instance(); }

double nowOf(ZoneRequest& req) { return static_cast<double>(req.server().nowMs()); }

// The player's activity state as the login record carries it, made when missing.
DUserOperatingActivity& stateOf(DUserInfo& u) {
    if (!u.operatingActivity) u.operatingActivity = std::make_shared<DUserOperatingActivity>();
    return *u.operatingActivity;
}

void refuse(ZoneRequest& req, int32_t code, const std::string& why) { req.refuse(code, why); }

// Grants a list of design rewards and answers what was granted.
ActivityRewardInfos grantAll(ZoneRequest& req, const std::vector<RewardDataPtr>& rewards, const std::string& reason) {
    ActivityRewardInfos out;
    for (const auto& r : rewards)
        if (r)
            if (auto g = grantDesignReward(req, *r, reason)) out.push_back(g);
    return out;
}

template <class P>
ActivityRewardInfos grantAll(ZoneRequest& req, const std::vector<std::shared_ptr<P>>& rewards, const std::string& reason) {
    return grantAll(req, std::vector<RewardDataPtr>(rewards.begin(), rewards.end()), reason);
}

template <class T>
bool contains(const std::vector<T>& list, const T& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// The local calendar day of a time, counted so that consecutive days differ by one across clock changes.
int64_t localDay(double ms) {
    auto t = runtime::Calendar::local(static_cast<int64_t>(ms));
    // Days since 1970 of the local date (a civil-date count, not a division of milliseconds).
    int y = t.year, m = t.month + 1, d = t.day;
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

OperatingActivityConfigurePtr openConfigure(ZoneRequest& req, const std::string& configureId) {
    auto c = table()->readConfigureDate(configureId);
    return c && c->isOpen(req.server().options().zoneId, nowOf(req)) ? c : nullptr;
}

// The open configure of a kind whose record is `activityId`; for the single records of the table.
OperatingActivityConfigurePtr openConfigureOf(ZoneRequest& req, int32_t activityType, const std::string& activityId) {
    for (const auto& [id, c] : table()->configure)
        if (c && c->activityType == activityType && c->activityId == activityId &&
            c->isOpen(req.server().options().zoneId, nowOf(req)))
            return c;
    return nullptr;
}

// The cash of a per-day ledger on the server days from `startMs` to now.
int32_t totalSince(const std::map<std::string, int64_t>& byDay, double startMs) {
    const int64_t first = localDay(startMs);
    int64_t sum = 0;
    for (const auto& [day, amount] : byDay) {
        char* end = nullptr;
        const long long d = std::strtoll(day.c_str(), &end, 10);
        if (end && *end == 0 && d >= first) sum += amount;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, ZoneRequest::CAP));
}

int32_t accumulated(ZoneRequest& req, const OperatingActivityConfigure& c, bool consume) {
    auto& account = req.session().account;
    auto start = c.startMs(nowOf(req));
    if (!account || !start) return 0;
    return totalSince(consume ? account->cashSpentByDay : account->topUpByDay, *start);
}

// --- the schedule

std::vector<std::string> listedActivities(ZoneRequest& req) {
    std::vector<std::string> out;
    const double now = nowOf(req);
    for (const auto& [id, c] : table()->configure)
        if (c && paneOfActivityType(c->activityType) >= 0 && c->isOpen(req.server().options().zoneId, now))
            out.push_back(id);
    // Notices keep their schedule in the announcement table, and are listed by their own record id.
    if (const auto& notices = NoticeContainer::instance()->mapDesignData)
        for (const auto& [id, v] : *notices) {
            auto n = std::dynamic_pointer_cast<NoticeData>(v);
            auto c = n && n->configure.isTyped() ? std::dynamic_pointer_cast<OperatingActivityConfigure>(n->configure.asTyped()) : nullptr;
            if (c && paneOfActivityType(c->activityType) >= 0 && c->isOpen(req.server().options().zoneId, now)) out.push_back(id);
        }
    return out;
}

// --- seven-day login

int32_t sevenDayIndex(ZoneRequest& req, const DUserInfo& u) {
    if (!u.createTime) return 0;
    return static_cast<int32_t>(std::max<int64_t>(0, localDay(nowOf(req)) - localDay(u.createTime->ms)));
}

// Brings the stored states up to today: claimed days stay claimed, earlier days unclaimed are expired, today is
// claimable, later days are not yet. Past the last day the bonus is over and every unclaimed day expired.
DUserSevenDayLoginInfo& sevenDayState(ZoneRequest& req, DUserInfo& u, int32_t& today) {
    auto& s = stateOf(u);
    if (!s.sevenDayLoginInfo) s.sevenDayLoginInfo = std::make_shared<DUserSevenDayLoginInfo>();
    auto& info = *s.sevenDayLoginInfo;
    auto design = table()->sevenDayLoginData;
    const int32_t days = design ? std::max(0, design->durationDay) : 0;
    today = sevenDayIndex(req, u);
    info.getRewardsStates.resize(static_cast<size_t>(days), UserOperatingActivity::CAN_NOT_RECEIVE);
    for (int32_t d = 0; d < days; ++d) {
        auto& st = info.getRewardsStates[static_cast<size_t>(d)];
        if (st == UserOperatingActivity::RECEIVED) continue;
        st = d < today    ? UserOperatingActivity::OVERDUE
             : d == today ? UserOperatingActivity::CAN_RECEIVE
                          : UserOperatingActivity::CAN_NOT_RECEIVE;
    }
    if (today >= days) info.isoverDue = true;
    req.markChanged();
    return info;
}

void onSevenDayRefresh(ZoneRequest& req, DUserInfo& u) {
    int32_t today = 0;
    auto& info = sevenDayState(req, u, today);
    auto answer = std::make_shared<SActivitySevenDayRefreshResponse>();
    answer->getRewardsStates = info.getRewardsStates;
    answer->currentCount = std::min<int32_t>(today, static_cast<int32_t>(info.getRewardsStates.size()) - 1);
    if (answer->currentCount < 0) answer->currentCount = 0;
    req.reply(answer);
}

void onSevenDayClaim(ZoneRequest& req) {
    auto u = req.user();
    auto design = table()->sevenDayLoginData;
    if (!u) return refuse(req, E::DATA_NOT_EXIST, "no player");
    if (!design) return refuse(req, E::DATA_NOT_EXIST, "no seven-day login in the design");
    int32_t today = 0;
    auto& info = sevenDayState(req, *u, today);
    if (info.isoverDue || today >= static_cast<int32_t>(info.getRewardsStates.size()))
        return refuse(req, E::SEVENDAY_OVERDUE, "the seven-day login is over");
    auto& st = info.getRewardsStates[static_cast<size_t>(today)];
    if (st == UserOperatingActivity::RECEIVED) return refuse(req, E::SEVENDAY_ALREADY, "today is claimed");
    st = UserOperatingActivity::RECEIVED;
    info.getRewardsTime = nowOf(req);
    auto answer = std::make_shared<SActivitySevenDayGetRewardsResponse>();
    answer->currentCount = today;
    if (const auto* rewards = design->rewardsOfDay(today)) answer->rewards = grantAll(req, *rewards, REASON);
    if (today == design->durationDay - 1) info.isoverDue = true;
    req.markChanged();
    req.reply(answer);
}

// --- the sign-in calendar

// The calendar of the server's month: one day per day of the month, the current one today's. A new month
// starts its days afresh with the next reward library; the sign-in count and the claimed accumulate count go on.
int32_t monthKey(double ms) {
    auto t = runtime::Calendar::local(static_cast<int64_t>(ms));
    return t.year * 12 + t.month;
}

int32_t daysInMonth(double ms) {
    auto t = runtime::Calendar::local(static_cast<int64_t>(ms));
    const int64_t first = runtime::Calendar::fromLocal(t.year, t.month, 1);
    const int64_t next = runtime::Calendar::fromLocal(t.year, t.month + 1, 1);
    return static_cast<int32_t>(localDay(static_cast<double>(next)) - localDay(static_cast<double>(first)));
}

std::vector<ActivityRewardLibraryPtr> signLibraries() {
    std::vector<ActivityRewardLibraryPtr> out;
    if (const auto& m = table()->mapDesignData)
        for (const auto& [id, d] : *m)
            if (auto l = std::dynamic_pointer_cast<ActivityRewardLibrary>(d)) out.push_back(l);
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->sequence < b->sequence; });
    return out;
}

DUserSignInfo& signState(ZoneRequest& req, DUserInfo& u, int32_t& today) {
    auto& s = stateOf(u);
    if (!s.signInfo) s.signInfo = std::make_shared<DUserSignInfo>();
    auto& info = *s.signInfo;
    const double now = nowOf(req);
    auto t = runtime::Calendar::local(static_cast<int64_t>(now));
    today = t.day - 1;
    auto& account = req.session().account;
    const int32_t month = monthKey(now);
    if (account && account->dailyMarks["sign.month"] != month) {
        const bool first = account->dailyMarks["sign.month"] == 0;
        account->dailyMarks["sign.month"] = month;
        auto libs = signLibraries();
        if (!libs.empty()) {
            // The library after the one of the last month, round the list.
            size_t next = 0;
            for (size_t i = 0; i < libs.size() && !first; ++i)
                if (libs[i]->id == info.signLibraryID) next = (i + 1) % libs.size();
            info.signLibraryID = libs[next]->id;
        }
        info.getRewardsStates.assign(static_cast<size_t>(daysInMonth(now)), UserOperatingActivity::CAN_NOT_RECEIVE);
    }
    info.getRewardsStates.resize(static_cast<size_t>(daysInMonth(now)), UserOperatingActivity::CAN_NOT_RECEIVE);
    for (int32_t d = 0; d < static_cast<int32_t>(info.getRewardsStates.size()); ++d) {
        auto& st = info.getRewardsStates[static_cast<size_t>(d)];
        if (st == UserOperatingActivity::RECEIVED || st == UserOperatingActivity::VIP_SIGN) continue;
        st = d < today ? UserOperatingActivity::OVERDUE
             : d == today ? UserOperatingActivity::CAN_RECEIVE
                          : UserOperatingActivity::CAN_NOT_RECEIVE;
    }
    req.markChanged();
    return info;
}

void onSignRefresh(ZoneRequest& req, DUserInfo& u) {
    int32_t today = 0;
    auto& info = signState(req, u, today);
    auto answer = std::make_shared<SActivitySignRefreshResponse>();
    answer->signLibraryID = info.signLibraryID;
    answer->getRewardsStates = info.getRewardsStates;
    answer->currentCount = today;
    req.reply(answer);
}

void onSignClaim(ZoneRequest& req) {
    auto msg = req.as<CActivitySignGetRewardsRequest>();
    auto u = req.user();
    if (!msg || !u || !table()->signData) return refuse(req, E::DATA_NOT_EXIST, "no player, request or calendar");
    int32_t today = 0;
    auto& info = signState(req, *u, today);
    auto answer = std::make_shared<SActivitySignGetRewardsResponse>();
    answer->isSingleSign = msg->isSingleSign;
    if (msg->isSingleSign) {
        const int32_t d = msg->currentCount;
        if (d < 0 || d >= static_cast<int32_t>(info.getRewardsStates.size()))
            return refuse(req, E::DATA_NOT_EXIST, "no such day");
        auto& st = info.getRewardsStates[static_cast<size_t>(d)];
        if (st == UserOperatingActivity::OVERDUE) return refuse(req, E::SIGN_GETSIGNREWARDS_OVERDUE, "a missed day");
        if (st == UserOperatingActivity::RECEIVED) return refuse(req, E::OPERATING_ALREADY_RECEIVED, "signed");
        if (st != UserOperatingActivity::CAN_RECEIVE && st != UserOperatingActivity::VIP_SIGN)
            return refuse(req, E::OPERATING_CONDITION_NOMATCH, "not today");
        auto lib = table()->readRewardLibrary(info.signLibraryID);
        auto reward = lib && static_cast<size_t>(d) < lib->activityRewards.size() ? lib->activityRewards[static_cast<size_t>(d)]
                                                                                  : nullptr;
        if (!reward) return refuse(req, E::DATA_NOT_EXIST, "the day has no reward");
        const int32_t vip = u->topUpInfo ? u->topUpInfo->vipLevel : 0;
        if (st == UserOperatingActivity::VIP_SIGN) {
            if (vip < reward->needVipLevel) return refuse(req, E::SIGN_REWARDS_NO_VIP, "vip level too low");
            st = UserOperatingActivity::RECEIVED;
        } else {
            st = reward->needVipLevel > 0 ? UserOperatingActivity::VIP_SIGN : UserOperatingActivity::RECEIVED;
            info.signCount += 1;
            for (auto listener : signInListeners()) listener(req, *u);
        }
        answer->rewards = grantAll(req, std::vector<ActivityRewardDataPtr>{reward}, REASON);
        answer->currentCount = d;
    } else {
        UserSignInfo view;
        view.signCount = info.signCount;
        view.accumulateGetRewardsCount = info.accumulateGetRewardsCount;
        const auto next = ActivitySignModule::getAccumulateInfo(view, *table());
        if (next.total <= info.accumulateGetRewardsCount || info.signCount < next.total)
            return refuse(req, E::SIGN_REWARDS_NO_ACCUMULATE, "not enough sign-ins");
        info.accumulateGetRewardsCount = next.total;
        answer->rewards = grantAll(req, next.rewardDatas, REASON);
    }
    answer->signCount = info.signCount;
    answer->accumulateGetRewardsCount = info.accumulateGetRewardsCount;
    req.markChanged();
    req.reply(answer);
}

// --- the cash sign-in

// Picks the day's library among the design's, in id order, by the player and the server day: the same all day
// (the pane shows before the top-up what the top-up then grants), and players do not all get the same one.
std::string cashSignLibrary(const ActivityCashSignData& d, const std::string& userId, int64_t day) {
    if (d.libRewards.empty()) return {};
    uint64_t h = 1469598103934665603ULL;  // FNV-1a: stable across builds, unlike std::hash
    for (char ch : userId + "|" + std::to_string(day)) h = (h ^ static_cast<uint8_t>(ch)) * 1099511628211ULL;
    auto it = d.libRewards.begin();
    std::advance(it, static_cast<std::ptrdiff_t>(h % d.libRewards.size()));
    return it->first;
}

// The stored cash sign-in state rolled to today: a new server day clears the earned flag and names that day's
// library; so does a library the design no longer has.
DUserCashSignInfo& cashSignState(ZoneRequest& req, DUserInfo& u) {
    auto& s = stateOf(u);
    if (!s.cashSignInfo) s.cashSignInfo = std::make_shared<DUserCashSignInfo>();
    auto& info = *s.cashSignInfo;
    const double now = nowOf(req);
    const int64_t today = localDay(now);
    // A record never rolled (or holding no usable time) counts as rolled on no day.
    const bool newDay = !(info.refreshTime > 0) || !std::isfinite(info.refreshTime) || localDay(info.refreshTime) != today;
    auto design = table()->cashSignData;
    const bool known = design && design->libRewards.count(info.libId);
    if (newDay) info.isGetRewards = false;
    if (newDay || !known) {
        info.libId = design ? cashSignLibrary(*design, u.id, today) : std::string();
        info.refreshTime = now;
        req.markChanged();
    }
    return info;
}

// --- the hub

void onRefresh(ZoneRequest& req) {
    auto msg = req.as<CActivityRefreshRequest>();
    auto u = req.user();
    if (!msg || !u) return refuse(req, E::DATA_NOT_EXIST, "no player or no request");
    if (msg->type == CActivityRefreshRequest::TYPE_SEVEN_DAY) return onSevenDayRefresh(req, *u);
    if (msg->type == CActivityRefreshRequest::TYPE_SIGN) return onSignRefresh(req, *u);
    if (msg->type == CActivityRefreshRequest::TYPE_FIGHTING_RANK) return fightingRankRefresh(req, *u);
    if (msg->type != CActivityRefreshRequest::TYPE_HUB) return refuse(req, E::DATA_NOT_EXIST, "no such view");
    auto answer = std::make_shared<SActivityRefreshAllResponse>();
    answer->activityList = listedActivities(req);
    auto& s = stateOf(*u);
    // The totals of the last listed activity of each kind, the one the hub's claims name.
    for (const auto& id : answer->activityList) {
        auto c = table()->readConfigureDate(id);
        if (!c) continue;  // a notice
        if (c->activityType == CActivityAccumulateGetRewardsRequest::TYPE_TOP_UP) answer->topUpCash = accumulated(req, *c, false);
        if (c->activityType == CActivityAccumulateGetRewardsRequest::TYPE_CONSUME) answer->consumeCash = accumulated(req, *c, true);
    }
    cashSignState(req, *u);
    answer->cashSignInfo = s.cashSignInfo;
    answer->trainingInfo = s.trainingInfo;
    req.reply(answer);
}

void onAccumulateClaim(ZoneRequest& req) {
    auto msg = req.as<CActivityAccumulateGetRewardsRequest>();
    auto u = req.user();
    if (!msg || !u) return refuse(req, E::DATA_NOT_EXIST, "no player or no request");
    const bool consume = msg->type == CActivityAccumulateGetRewardsRequest::TYPE_CONSUME;
    auto c = table()->readConfigureDate(msg->activityId);
    if (!c || c->activityType != msg->type) return refuse(req, E::DATA_NOT_EXIST, "no such activity");
    if (!c->isOnZone(req.server().options().zoneId)) return refuse(req, E::TOPUP_NO_SERVICE, "not on this zone");
    if (!c->isOpen(req.server().options().zoneId, nowOf(req)))
        return refuse(req, E::OPERATING_GETACCUMULATEREWARDS_OVERDUE, "the activity is closed");
    const auto& maps = consume ? table()->accumulateConsumeData : table()->accumulateTopUpData;
    ActivityAccumulateRewardsPtr grade;
    if (maps)
        if (auto it = maps->find(c->activityId); it != maps->end() && it->second) grade = it->second->gradeOf(msg->grade);
    if (!grade) return refuse(req, E::DATA_NOT_EXIST, "no such grade");
    auto& s = stateOf(*u);
    auto& claimedMap = consume ? s.consumeGetRewards : s.topUpGetRewards;
    if (!claimedMap) claimedMap.emplace();
    auto& claimedList = (*claimedMap)[c->id];
    if (contains(claimedList, msg->grade)) return refuse(req, E::OPERATING_ALREADY_RECEIVED, "grade claimed");
    if (accumulated(req, *c, consume) < grade->accumulateNumber)
        return refuse(req, E::OPERATING_CONDITION_NOMATCH, "grade not reached");
    claimedList.push_back(msg->grade);
    auto answer = std::make_shared<SActivityAccumulateGetRewardsResponse>();
    answer->activityId = c->id;
    answer->type = msg->type;
    answer->rewards = grantAll(req, grade->rewards, REASON);
    answer->accumulateGetRewards = *claimedMap;
    req.markChanged();
    req.reply(answer);
}

void onFundBuy(ZoneRequest& req) {
    auto u = req.user();
    auto fund = table()->fundData;
    if (!u || !fund) return refuse(req, E::DATA_NOT_EXIST, "no player or no fund");
    if (!openConfigureOf(req, 12, fund->id)) return refuse(req, E::OPERATING_ALREADY_OVERDUE, "the fund is closed");
    auto& s = stateOf(*u);
    if (s.fundStarTime > 0) return refuse(req, E::OPERATING_FUND_BUY_ALREADY, "bought already");
    const int32_t vip = u->topUpInfo ? u->topUpInfo->vipLevel : 0;
    if (vip < fund->needVipLevel) return refuse(req, E::OPERATING_FUND_VIPLEVEL_NOT_ENOUGH, "vip level too low");
    if (!req.charge(Currency::Cash, fund->cashPrice, "OPERATING_FUND_BUY"))
        return refuse(req, E::OPERATING_FUND_CASH_NOT_ENOUGH, "cash too low");
    s.fundStarTime = nowOf(req);
    auto answer = std::make_shared<SActivityFundBuyResponse>();
    answer->fundStarTime = s.fundStarTime;
    req.reply(answer);
}

void onFundClaim(ZoneRequest& req) {
    auto msg = req.as<CActivityFundRewardsRequest>();
    auto u = req.user();
    auto fund = table()->fundData;
    if (!msg || !u || !fund) return refuse(req, E::DATA_NOT_EXIST, "no player, request or fund");
    auto row = fund->rowOfLevel(msg->level);
    if (!row) return refuse(req, E::DATA_NOT_EXIST, "no such fund row");
    auto& s = stateOf(*u);
    if (!(s.fundStarTime > 0)) return refuse(req, E::OPERATING_FUND_NOT_BUY, "fund not bought");
    if (contains(s.fundGetRewards, msg->level)) return refuse(req, E::OPERATING_ALREADY_RECEIVED, "row claimed");
    if (u->level < row->level) return refuse(req, E::OPERATING_LEVEL_NOT_ENOUGH, "level too low");
    const int64_t day = static_cast<int64_t>(std::floor((nowOf(req) - s.fundStarTime) / DAY_MS)) + 1;
    if (row->day > 0 && day < row->day) return refuse(req, E::OPERATING_FUNDDAY_NOT_ENOUGH, "fund day too early");
    s.fundGetRewards.push_back(msg->level);
    auto answer = std::make_shared<SActivityFundRewardsResponse>();
    answer->level = msg->level;
    answer->rewardDatas = grantAll(req, row->rewardDatas, "OPERATING_FUND");
    req.markChanged();
    req.reply(answer);
}

void onTrainingClaim(ZoneRequest& req) {
    auto msg = req.as<CActivityTrainingGetRewardsRequest>();
    auto u = req.user();
    if (!msg || !u) return refuse(req, E::DATA_NOT_EXIST, "no player or no request");
    auto c = openConfigure(req, msg->activityId);
    auto data = c ? std::dynamic_pointer_cast<ActivityTrainingData>(table()->readActivityData(c->id)) : nullptr;
    if (!data) return refuse(req, E::OPERATING_ALREADY_OVERDUE, "no open training activity");
    auto plan = contains(data->activityTrainingList, msg->trainPlanId) ? table()->readTrainingPlanData(msg->trainPlanId)
                                                                        : nullptr;
    if (!plan) return refuse(req, E::DATA_NOT_EXIST, "no such plan");
    auto& progress = stateOf(*u).trainingInfo[c->id];
    if (!progress) progress = std::make_shared<DUserTrainingInfo>();
    if (contains(progress->finishList, plan->id)) return refuse(req, E::OPERATING_ALREADY_RECEIVED, "plan claimed");
    const int32_t count = plan->type == ActivityTrainingPlanData::INSTANCE_PASS ? progress->passInstanceTimes
                          : plan->type == ActivityTrainingPlanData::JJC_RUN    ? progress->arenaSuccessTimes
                          : plan->type == ActivityTrainingPlanData::MYSTERY_ADDRESS_DISCOVERY
                              ? progress->mythDiscoveryTimes
                              : -1;
    if (count < plan->paramOne) return refuse(req, E::OPERATING_CONDITION_NOMATCH, "plan not reached");
    progress->finishList.push_back(plan->id);
    auto answer = std::make_shared<SActivityTrainingGetRewardsResponse>();
    answer->activityId = c->id;
    answer->trainPlanId = plan->id;
    if (plan->attachments) answer->rewardInfos = grantAll(req, *plan->attachments, REASON);
    req.markChanged();
    req.reply(answer);
}

void onUserLevelClaim(ZoneRequest& req) {
    auto msg = req.as<CActivityUserLevelRewardsRequest>();
    auto u = req.user();
    auto data = table()->userLevelData;
    if (!msg || !u || !data) return refuse(req, E::DATA_NOT_EXIST, "no player, request or level rows");
    if (!openConfigureOf(req, 18, data->id)) return refuse(req, E::OPERATING_ALREADY_OVERDUE, "closed");
    auto row = data->rowOfLevel(msg->level);
    if (!row) return refuse(req, E::DATA_NOT_EXIST, "no such level row");
    auto& s = stateOf(*u);
    if (contains(s.userLevelGetRewards, msg->level)) return refuse(req, E::OPERATING_ALREADY_RECEIVED, "row claimed");
    if (u->level < row->level) return refuse(req, E::OPERATING_LEVEL_NOT_ENOUGH, "level too low");
    s.userLevelGetRewards.push_back(msg->level);
    auto answer = std::make_shared<SActivityUserLevelRewardsResponse>();
    answer->level = msg->level;
    answer->rewardDatas = grantAll(req, row->rewardDatas, "OPERATING_USERLEVEL");
    req.markChanged();
    req.reply(answer);
}

bool stageCleared(const DUserInfo& u, const std::string& chapterId, const std::string& instId) {
    if (!u.storylineList) return false;
    for (const auto& s : *u.storylineList)
        if (s && s->chapterId == chapterId && s->instId == instId && s->bPass) return true;
    return false;
}

void onPassInstanceClaim(ZoneRequest& req) {
    auto msg = req.as<CActivityPassInstanceRewardsRequest>();
    auto u = req.user();
    auto data = table()->passInstanceData;
    if (!msg || !u || !data) return refuse(req, E::DATA_NOT_EXIST, "no player, request or stage rows");
    if (!openConfigureOf(req, 17, data->id)) return refuse(req, E::OPERATING_ALREADY_OVERDUE, "closed");
    auto it = data->passInstanceMap.find(msg->bonusId);
    if (it == data->passInstanceMap.end() || !it->second) return refuse(req, E::DATA_NOT_EXIST, "no such row");
    auto& s = stateOf(*u);
    if (contains(s.passIntanceRewards, msg->bonusId)) return refuse(req, E::OPERATING_ALREADY_RECEIVED, "row claimed");
    if (!stageCleared(*u, it->second->chapterId, it->second->instanceId))
        return refuse(req, E::OPERATING_CONDITION_NOMATCH, "stage not cleared");
    s.passIntanceRewards.push_back(msg->bonusId);
    auto answer = std::make_shared<SActivityPassInstanceRewardsResponse>();
    answer->bonusId = msg->bonusId;
    answer->rewardDatas = grantAll(req, it->second->rewardDatas, "OPERATING_PASSINSTANCE");
    req.markChanged();
    req.reply(answer);
}

void onFirstTopUpClaim(ZoneRequest& req) {
    auto u = req.user();
    auto data = table()->firstTopUpData;
    if (!u || !data) return refuse(req, E::DATA_NOT_EXIST, "no player or no first top-up gift");
    auto& s = stateOf(*u);
    if (s.firstTopUpState == ActivityFirstTopUpData::ALREADY_GET) return refuse(req, E::FIRST_ALREADY, "claimed");
    if (s.firstTopUpState != ActivityFirstTopUpData::CAN_GET) return refuse(req, E::FIRST_CANNOT_GET, "no top-up yet");
    s.firstTopUpState = ActivityFirstTopUpData::ALREADY_GET;
    auto answer = std::make_shared<SActivityFirstTopUpGetRewardsResponse>();
    answer->rewards = grantAll(req, data->rewards, REASON);
    req.markChanged();
    req.reply(answer);
}

NetMessagePtr refusal(int32_t code) { return std::make_shared<SActivityErrorResponse>(code); }

void registerClasses() {
    OperatingActivityContainer::registerClassAliases();
    NoticeContainer::registerClassAliases();
    registerOperatingActivityMessageClasses();
    registerActivitySignMessageClasses();
}

}  // namespace

std::vector<void (*)(ZoneRequest&, DUserInfo&)>& signInListeners() {
    static std::vector<void (*)(ZoneRequest&, DUserInfo&)> listeners;
    return listeners;
}

void recordActivityCash(ZoneAccount& account, bool topUp, int64_t amount, int64_t nowMs) {
    if (amount <= 0) return;
    auto& v = (topUp ? account.topUpByDay : account.cashSpentByDay)[std::to_string(localDay(static_cast<double>(nowMs)))];
    v = std::min<int64_t>(v + amount, ZoneRequest::CAP);
}

void fillLoginSign(ZoneRequest& req, DUserInfo& u) {
    int32_t today = 0;
    signState(req, u, today);
    cashSignState(req, u);
}

std::vector<DRewardInfoPtr> grantCashSign(ZoneRequest& req, DUserInfo& u, int64_t toppedUp) {
    auto& info = cashSignState(req, u);
    auto design = table()->cashSignData;
    if (info.isGetRewards || !design || toppedUp < design->needCash) return {};
    if (!openConfigureOf(req, 14, design->id)) return {};
    auto lib = design->libRewards.find(info.libId);
    if (lib == design->libRewards.end()) return {};
    info.isGetRewards = true;
    req.markChanged();
    return grantAll(req, lib->second, "CASH_SIGN");
}

int64_t toppedUpOn(const ZoneAccount& account, int64_t ms) {
    auto it = account.topUpByDay.find(std::to_string(localDay(static_cast<double>(ms))));
    return it == account.topUpByDay.end() ? 0 : it->second;
}

const FeatureHandlers& operatingActivityHandlers() {
    static const FeatureHandlers h{
        .name = "operating activities",
        .handlers = {{CActivityRefreshRequest::MSG_NUM, &onRefresh},
                     {CActivitySevenDayGetRewardsRequest::MSG_NUM, &onSevenDayClaim},
                     {CActivitySignGetRewardsRequest::MSG_NUM, &onSignClaim},
                     {CActivityFirstTopUpGetRewardsRequest::MSG_NUM, &onFirstTopUpClaim},
                     {CActivityAccumulateGetRewardsRequest::MSG_NUM, &onAccumulateClaim},
                     {CActivityFundRewardsRequest::MSG_NUM, &onFundClaim},
                     {CActivityFundBuyRequest::MSG_NUM, &onFundBuy},
                     {CActivityTrainingGetRewardsRequest::MSG_NUM, &onTrainingClaim},
                     {CActivityUserLevelRewardsRequest::MSG_NUM, &onUserLevelClaim},
                     {CActivityPassInstanceRewardsRequest::MSG_NUM, &onPassInstanceClaim}},
        .group = 32,
        .refusal = &refusal,
        .registerClasses = &registerClasses,
    };
    return h;
}

}  // namespace vt::zone
