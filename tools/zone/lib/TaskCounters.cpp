/*
 * Keeps the player's daily task counters and carnival record, both on the stored user.
 * taskCounters and carnivalOf are the two ways in: each creates its record on first use and brings
 * it up to the current task day before handing out a pointer. There is no timer, so a day turns
 * over on the first access after the reset hour. The other functions that touch a record go
 * through one of these two, and raiseTask passes an action on to raiseCarnival when the carnival
 * counts it too.
 */
#include "TaskCounters.h"

#include <algorithm>

#include "ZoneServer.h"
#include "features/task/BonusMessages.h"
#include "model/tables/BonusContainer.h"
#include "model/tables/SevenDayCrazyContainer.h"

namespace vt::zone {

namespace {

constexpr int64_t DAY_MS = 86'400'000;
constexpr int64_t HOUR_MS = 3'600'000;

// The counters of one day: types 20 to 30, 33 to 37, 39 and 40.
bool isDailyCounter(int32_t type) { return type >= 20 && type <= 40 && type != 31 && type != 32 && type != 38; }

// The new stamp ends the rollover: later calls on the same task day find equal day starts and
// leave the counters alone. Claimed daily tasks are dropped together with the counters, so a task
// can be earned and claimed afresh.
void resetDay(DUserBonusInfo& b, int64_t now) {
    for (int32_t type = 20; type <= 40; ++type)
        if (isDailyCounter(type))
            if (int32_t* c = bonusCounter(b, type)) *c = 0;
    b.everyDayTaskList = std::vector<std::string>{};
    b.buyBreadTimes = 0;
    b.lastResetEveryDayTime = static_cast<double>(now);
}

// The carnival's counter of a task type that both records count; null for the others.
int32_t* carnivalCounterOf(DUserSevenDayCrazyInfo& c, int32_t type) {
    // The result points into the record itself, so writing through it changes the stored player.
    switch (type) {
        case SevenDayCrazyData::ARENA_SUCCESS: return &c.arenaSuccessTimes;
        case SevenDayCrazyData::MYSTERY_ADDRESS_DISCOVERY: return &c.mythDiscoveryTimes;
        case SevenDayCrazyData::MYSTERY_ADDRESS_KILLBOSS: return &c.mythKillBossTimes;
        case SevenDayCrazyData::HERO_STRENGTHEN: return &c.heroStrengthenTimes;
        case SevenDayCrazyData::ROZIVI_CULTURE: return &c.roziviCultureTimes;
        case SevenDayCrazyData::GUILD_PATROL: return &c.guildPatrolTimes;
        case SevenDayCrazyData::GUILD_HELPTASK: return &c.guildHelpTimes;
        case SevenDayCrazyData::TRINKET_POLISH: return &c.trinketPolishTimes;
        case SevenDayCrazyData::ARTIFACT_ACTIVATION: return &c.artifactActivationNum;
        case SevenDayCrazyData::ENDLESS_TREE: return &c.endlessTreeNum;
        case SevenDayCrazyData::ARTIFACT_WAR: return &c.artifactMythNum;
        case SevenDayCrazyData::RESOURCE_WAR: return &c.resourceWarTimes;
        case SevenDayCrazyData::SCHOOL_THINGS: return &c.schoolThingsTimes;
        default: return nullptr;
    }
}

// The task types whose action the carnival counts as well.
int32_t carnivalTypeOf(int32_t taskType) {
    // Boss kills, hero strengthening, guild patrols and the other carnival counters absent here
    // are not reached through raiseTask; they rise only by a direct raiseCarnival call. The 0
    // returned for unmapped types makes raiseTask skip the carnival.
    switch (taskType) {
        case BonusContainer::BONUS_TYPE_JJC_SUCCESS: return SevenDayCrazyData::ARENA_SUCCESS;
        case BonusContainer::BONUS_TYPE_DISCOVERY: return SevenDayCrazyData::MYSTERY_ADDRESS_DISCOVERY;
        case BonusContainer::BONUS_TYPE_ROZIVI_CULTURE: return SevenDayCrazyData::ROZIVI_CULTURE;
        case BonusContainer::BONUS_TYPE_EQUIP_REFINED: return SevenDayCrazyData::TRINKET_POLISH;
        case BonusContainer::BONUS_TYPE_ARTIFACT_INSTANCE_COUNT: return SevenDayCrazyData::ARTIFACT_WAR;
        case BonusContainer::BONUS_TYPE_RESOURCETIMES: return SevenDayCrazyData::RESOURCE_WAR;
        case BonusContainer::BONUS_TYPE_SCHOOLTHINGSTIMES: return SevenDayCrazyData::SCHOOL_THINGS;
        default: return 0;
    }
}

}  // namespace

int64_t taskDayStart(int64_t ms, int32_t resetHour) {
    const int64_t shifted = ms - int64_t(resetHour) * HOUR_MS;
    // Integer division rounds toward zero, so negative times need the other branch to round down.
    // With reset hour 5 and ms at 03:00 of the first epoch day, shifted is -2 hours and day
    // becomes -1, which gives 05:00 of the day before.
    const int64_t day = shifted >= 0 ? shifted / DAY_MS : (shifted - DAY_MS + 1) / DAY_MS;
    return day * DAY_MS + int64_t(resetHour) * HOUR_MS;
}

DUserBonusInfo* taskCounters(ZoneRequest& req) {
    auto u = req.user();
    if (!u) return nullptr;
    if (!u->bonusInfo) u->bonusInfo = std::make_shared<DUserBonusInfo>();
    auto& b = *u->bonusInfo;
    const int64_t now = req.server().nowMs();
    const int32_t hour = req.server().options().taskResetHour;
    // The two day starts are compared for inequality, not order, so a clock set back to an earlier
    // task day resets the counters as well. A stamp of 0 or less means no reset has happened yet.
    if (b.lastResetEveryDayTime <= 0 ||
        taskDayStart(static_cast<int64_t>(b.lastResetEveryDayTime), hour) != taskDayStart(now, hour)) {
        resetDay(b, now);
        req.markChanged();
    }
    return &b;
}

void raiseTask(ZoneRequest& req, int32_t type, int32_t by) {
    auto* b = taskCounters(req);
    int32_t* c = b ? bonusCounter(*b, type) : nullptr;
    // A type without a task counter stops here, before the carnival is considered, and so does a
    // zero or negative amount.
    if (!c || by <= 0) return;
    // The sum is taken in 64 bits because a counter and an amount both near 2,000,000,000 would
    // overflow 32 bits before the cap could apply.
    const int64_t next = int64_t(std::max(*c, 0)) + by;
    *c = static_cast<int32_t>(std::min<int64_t>(next, ZoneRequest::CAP));
    req.markChanged();
    if (const int32_t carnival = carnivalTypeOf(type)) raiseCarnival(req, carnival, by);
}

void passStage(ZoneRequest& req, const std::string& chapterId, const std::string& instId, bool elite) {
    raiseTask(req, elite ? BonusContainer::BONUS_TYPE_HERO_INSTANCE_COUNT : BonusContainer::BONUS_TYPE_PASS_INSTANCE);
    auto* c = carnivalOf(req);
    const std::string key = chapterId + "_" + instId;
    // Winning the same stage again still raises the day's stage count above, but its key enters
    // the carnival's list only once.
    if (!c || std::find(c->passInstanceList.begin(), c->passInstanceList.end(), key) != c->passInstanceList.end())
        return;
    c->passInstanceList.push_back(key);
}

// Day, level and flags are worked out again on each call, so callers need not refresh them before
// reading or writing.
DUserSevenDayCrazyInfo* carnivalOf(ZoneRequest& req) {
    auto u = req.user();
    if (!u) return nullptr;
    if (!u->sevenDayCrazyInfo) u->sevenDayCrazyInfo = std::make_shared<DUserSevenDayCrazyInfo>();
    auto& c = *u->sevenDayCrazyInfo;
    const int64_t now = req.server().nowMs();
    const int32_t hour = req.server().options().taskResetHour;
    // A record without a start takes the player's creation time, so someone whose carnival record
    // is first made days later joins at the matching day, not at day 1.
    if (c.startTime <= 0) {
        c.startTime = u->createTime ? u->createTime->ms : static_cast<double>(now);
        c.arenaRank = static_cast<int32_t>(ZoneRequest::CAP);  // no arena place yet: below every rank task
    }
    // Whole task days are counted, not spans of 24 hours. With reset hour 5, a player created at
    // 04:00 is on day 2 by 06:00 the same morning, since the reset lies between. The clamp keeps
    // day 1 if the clock stands before the start.
    const int64_t days = (taskDayStart(now, hour) - taskDayStart(static_cast<int64_t>(c.startTime), hour)) / DAY_MS;
    c.currentDay = static_cast<int32_t>(std::clamp<int64_t>(days + 1, 1, ZoneRequest::CAP));
    // Both limits are inclusive: the flags turn true on the day after the one the constant names.
    c.viewClosed = c.currentDay > UserSevenDayCrazyInfo::SEVENDAYCRAZY_DURATION_GETREWARDS_DAY;
    c.overdue = c.currentDay > UserSevenDayCrazyInfo::SEVENDAYCRAZY_DURATION_DAY;
    c.userLevel = u->level;
    // A day is noted once, however many requests arrive on it, and no more days are added once the
    // carnival is overdue.
    if (!c.overdue && std::find(c.sevenDayLoginList.begin(), c.sevenDayLoginList.end(), c.currentDay) ==
                          c.sevenDayLoginList.end())
        c.sevenDayLoginList.push_back(c.currentDay);
    // Marked on each call, even if nothing above differed, so callers may write through the
    // returned pointer without marking the change themselves.
    req.markChanged();
    return &c;
}

void recordCarnivalLevel(ZoneRequest& req, int32_t type, const std::string& key, int32_t level) {
    auto* c = carnivalOf(req);
    if (!c) return;
    auto* map = type == SevenDayCrazyData::ROZIVIPET_CULTURE  ? &c->roziviPetCultureList
                : type == SevenDayCrazyData::EQUIP_STRENGTHEN ? &c->equipStrengthenList
                : type == SevenDayCrazyData::ARTIFACT_STRENGTHEN ? &c->artifactStrengthenList
                                                                : nullptr;
    // The latest level replaces the stored one, even if it is lower. A type outside the three maps
    // records nothing.
    if (map) (*map)[key] = amf::Value(level);
}

void setCarnivalArenaRank(ZoneRequest& req, int32_t rank) {
    if (auto* c = carnivalOf(req)) c->arenaRank = rank;
}

void raiseCarnival(ZoneRequest& req, int32_t type, int32_t by) {
    auto* c = carnivalOf(req);
    int32_t* counter = c ? carnivalCounterOf(*c, type) : nullptr;
    if (!counter || by <= 0) return;
    *counter = static_cast<int32_t>(std::min<int64_t>(int64_t(std::max(*counter, 0)) + by, ZoneRequest::CAP));
}

// Going through taskCounters lets a turned day reset before the figures are copied. The null
// returned without a player can be handed to reply(), which ignores it.
NetMessagePtr consumptionPush(ZoneRequest& req) {
    auto* b = taskCounters(req);
    if (!b) return nullptr;
    auto push = std::make_shared<SBonuseConsumeRefreshResponse>();
    push->cashConsume = b->cashConsume;
    push->energyConsume = b->energyConsume;
    return push;
}

// Overwrites without a cap and leaves the carnival alone, unlike raiseTask. The rollover comes
// first, so a value set just after the reset hour is not wiped by the next access.
void setTask(ZoneRequest& req, int32_t type, int32_t value) {
    auto* b = taskCounters(req);
    if (int32_t* c = b ? bonusCounter(*b, type) : nullptr) {
        *c = value;
        req.markChanged();
    }
}

}  // namespace vt::zone
