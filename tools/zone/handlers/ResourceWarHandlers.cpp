// The resource war (group 43) across accounts. Each player's point and running raid live in the store's state
// (space "resourcewar.player", one row per player id; generated robots, used when too few real players have
// defence teams, keep rows of their own). The server decides everything: a point accumulates its level's
// rewards by their cycles (minutes) up to maxCumulativeTime hours, less what raiders robbed; bread
// regenerates on the server's clock; a search picks a target and opens its attack window; each of at most
// three fights is granted on a team of the target's stored line-up and settled by the battle's own check
// (1008002): a won fight breaks that team (its defenders at 0) and robs plunderPercent of the target's
// accumulation (up to plunderTotalPercent), a lost fight leaves the attack team's heroes dead for the rest of
// the raid. The carried hit points are the server's: the fight record does not carry per-hero hit points, so
// the checked verdict and its count of fallen allies decide them; the carried rages the client reports are
// kept only within the battle's own bounds. A raid ends after three fights, with all three teams broken, by the
// player, or when its window runs out: the robbed share is granted, both scores change and both players get
// a report.
#include <algorithm>
#include <cmath>
#include <random>

#include "HandlerTable.h"
#include "SettlementLedger.h"
#include "StageFights.h"
#include "StarterHero.h"
#include "TaskCounters.h"
#include "ZoneServer.h"
#include "core/base/GUID.h"
#include "features/arena/ResourceWarContainer.h"
#include "features/arena/ResourceWarMessages.h"
#include "model/hero/Hero.h"
#include "model/tables/BonusContainer.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/UserContainer.h"
#include "model/tables/VipContainer.h"
#include "platform/amf/Codec.h"

namespace vt::zone {

namespace {

using E = SResourceWarErrorResponse;
constexpr const char* ROWS = "resourcewar.player";
constexpr const char* BOARD = "resourcewar";
constexpr const char* ROBOT_PREFIX = "rwrobot_";
constexpr const char* ATTACK = "slots_resourcewar_attack";
constexpr const char* TEAMS[3] = {"slots_resourcewar_one", "slots_resourcewar_two", "slots_resourcewar_three"};
constexpr int32_t MAX_FIGHTS = 3;
constexpr size_t REPORTS_KEPT = 20;
// Robot numbers run from 1 to this value, both included; pickTarget draws from that range.
constexpr int32_t ROBOTS = 50;
// Upper bound on the accounts one search examines, since each one costs a look at its three
// line-ups. After that a robot is taken.
constexpr size_t SEARCH_TRIES = 40;
// Score per team broken, won by the raider and lost by the defender (not below 0).
constexpr int32_t WIN_SCORE = 10;
constexpr int32_t DEFEND_LOSS = 5;
constexpr double HOUR_MS = 3'600'000;
constexpr double MINUTE_MS = 60'000;
constexpr int64_t DAY_MS = 86'400'000;
// A granted fight blocks the end of its raid this long; a battle the client never finished then stops doing so.
constexpr double FIGHT_HOLD_MS = 10 * 60'000;

// The stored state of one player or robot, both as the owner of a point and as a raider. A raid
// therefore touches two rows: the raider's holds the progress, the target's holds the lock and the
// losses.
struct WarRow : amf::Typed {
    int32_t pointLevel = 1;
    int32_t integration = 0;
    double startTime = 0;
    std::string specialItemId;
    std::string lastSpecialItemId;
    double specialItemRefreshTime = 0;
    int32_t bread = -1;  // unset: a new player starts full
    double breadAt = 0;  // server ms the bread was last counted up to
    double robbedPct = 0;  // share of the accumulation since startTime that raiders took
    // The running raid (targetUserId empty: none).
    std::string targetUserId;
    // Opens the attack window; windowEnd derives its end from this value, so it means nothing
    // while targetUserId is empty.
    double fightingStartTime = 0;
    // Settled fights of this raid. It goes up in settle, not when onFight grants a fight.
    int32_t fightCount = 0;
    int32_t changeScore = 0;
    // Share of the target's accumulation won so far, as a fraction. Nothing is taken from the
    // target until endRaid.
    double robPercent = 0;
    int32_t successCount = 0;
    int32_t attackRage = 0;
    int32_t defendRage = 0;
    std::vector<int32_t> broken;  // teams of the target broken, 0 to 2
    // Keyed by hero id, as a fraction of full hit points. A hero without an entry has not been
    // touched by this raid; 0 means dead.
    std::map<std::string, double> defendheroHpPct;
    std::map<std::string, double> attackheroHpPct;
    // Someone raids this player until lockedUntil (server ms).
    std::string lockedBy;
    double lockedUntil = 0;
    std::vector<DUserResourceWarReportPtr> attackReports;  // oldest first
    std::vector<DUserResourceWarReportPtr> defendReports;
    // Purchases made on the current server day. It also serves as the index of the next price in
    // buyBreadList.
    int32_t buyBreadTimes = 0;
    double lastResetEveryDayTime = 0;
    double fightAt = 0;  // server ms a raid fight was granted and not yet settled; 0: none
    // The list of what is encoded into the store. A new member has to be named here as well, or it
    // comes back with its default on the next load.
    VT_FIELDS_OF(amf::Typed, pointLevel, integration, startTime, specialItemId, lastSpecialItemId,
                 specialItemRefreshTime, bread, breadAt, robbedPct, targetUserId, fightingStartTime, fightCount,
                 changeScore, robPercent, successCount, attackRage, defendRage, broken, defendheroHpPct,
                 attackheroHpPct, lockedBy, lockedUntil, attackReports, defendReports, buyBreadTimes,
                 lastResetEveryDayTime, fightAt)
};

// What a granted fight was about, held by the ledger until the finish arrives. Settling works from
// these ids, so a line-up changed during the battle does not alter who counts as broken or fallen.
struct RaidFight {
    std::string targetId;
    int32_t index = 0;
    std::vector<std::string> attackers;  // hero ids of the attack team
    std::vector<std::string> defenders;  // hero ids of the attacked team
    void fields(amf::Fields& f) {
        f("targetId", targetId);
        f("index", index);
        f("attackers", attackers);
        f("defenders", defenders);
    }
};
using Ledger = SettlementLedger<RaidFight, SResourceWarInstanceFightFinish>;
// onFight starts entries here, onFinish settles them and endRaid drops them. All three must reach
// the same ledger, so the name is written in this one place.
Ledger& ledger(ZoneRequest& req) { return Ledger::of(req.server(), "resourcewar.settlement"); }

std::shared_ptr<ResourceWarContainer> table() { return ResourceWarContainer::instance(); }
// Falls back to a default-built record when the table has none, so callers can use the result
// without a null check.
std::shared_ptr<ResourceWarData> options() {
    auto o = table()->resourceWarData;
    return o ? o : std::make_shared<ResourceWarData>();
}
// rfind with start position 0 can match only at the very front, which makes this a prefix test.
bool isRobot(const std::string& id) { return id.rfind(ROBOT_PREFIX, 0) == 0; }

void refuse(ZoneRequest& req, int32_t code, const std::string& why) {
    auto answer = std::make_shared<SResourceWarErrorResponse>();
    answer->code = code;
    replyRefused(req, answer, code, why);
}

// --- rows

std::optional<WarRow> loadRow(ZoneServer& server, const std::string& id) {
    // A missing row and an unreadable one both give nullopt. rowOf then builds a new row, and
    // saving that one replaces whatever was stored.
    const auto* b = server.store().state(ROWS, id);
    if (!b) return std::nullopt;
    // A decode that throws and a decode that yields nothing both fall through to the log line
    // below, so one bad row cannot fail the request.
    try {
        if (auto r = amf::decodeAs<WarRow>(*b)) return *r;
    } catch (const std::exception&) {
    }
    server.log("resourcewar: the row of " + id + " does not read; it counts as new");
    return std::nullopt;
}

// Writes the whole row, so the last save of an id wins. Code that changes a row should load it,
// change it and save it without a second copy of the same id being saved in between.
void saveRow(ZoneServer& server, const std::string& id, const WarRow& row) {
    server.store().putState(ROWS, id, amf::encodeAs(std::make_shared<WarRow>(row)));
}

// The special item of the day: a key of the level's special rewards, drawn again each server day.
void rollSpecial(WarRow& row, double now) {
    // With no level data or no special rewards the item is cleared, and accumulated then finds no
    // special reward to add.
    auto level = table()->readResourcePointLevelData(row.pointLevel);
    if (!level || level->specialRewards.empty()) {
        row.specialItemId.clear();
        return;
    }
    // Whole days of the server's clock; the division drops the time of day, so two moments of one
    // day give the same number.
    const int64_t day = int64_t(now) / DAY_MS;
    // The item stays only while the day is the same and the level still offers it. A key gone from
    // the table is therefore redrawn at once.
    if (!row.specialItemId.empty() && int64_t(row.specialItemRefreshTime) / DAY_MS == day &&
        level->specialRewards.count(row.specialItemId))
        return;
    std::vector<std::string> keys;
    for (const auto& [k, v] : level->specialRewards) keys.push_back(k);
    row.lastSpecialItemId = row.specialItemId;
    // The draw depends on the day and the level's keys alone, so players of one level share the
    // item. With 3 keys, day 20000 gives 20000 % 3 = 2, the third key.
    row.specialItemId = keys[size_t(day) % keys.size()];
    row.specialItemRefreshTime = now;
}

// Bread regenerated up to now on the server's clock.
void countBread(WarRow& row, double now) {
    auto o = options();
    if (row.bread < 0) {
        row.bread = o->breadMax;
        row.breadAt = now;
    }
    // With the bar full, or above the cap after a purchase, the clock moves along with now, so no
    // time is saved up for later. The test for a period of 0 or less also guards the division
    // below.
    if (o->timePerBread <= 0 || row.bread >= o->breadMax) {
        row.breadAt = now;
        return;
    }
    const double per = o->timePerBread * 1000.0;
    // Only whole periods count. With 600 seconds per bread and 25 minutes gone, 2.5 periods give 2
    // bread.
    const int64_t due = static_cast<int64_t>((now - row.breadAt) / per);
    if (due <= 0) return;
    // The sum is made in 64 bits and capped before the cast, so a very long absence cannot
    // overflow the count.
    row.bread = static_cast<int32_t>(std::min<int64_t>(int64_t{row.bread} + due, o->breadMax));
    // Below the cap the clock advances by the counted periods only, not to now. In the example of
    // 25 minutes it moves by 20, and the remaining 5 count towards the next bread.
    row.breadAt = row.bread >= o->breadMax ? now : row.breadAt + due * per;
}

// The usual way to read a row: it loads or creates one and brings the day's item, the bread and
// the daily purchase counter up to now. The result is a copy and is not stored; a caller that
// changes it has to call saveRow.
WarRow rowOf(ZoneServer& server, const std::string& id) {
    auto row = loadRow(server, id);
    const double now = double(server.nowMs());
    if (!row) {
        row.emplace();
        // A robot's point is full when it is first met; a player's starts now.
        auto point = table()->readResourcePointData();
        // With a maximum of 10 hours a robot's start lies 10 hours back, which is exactly the cap
        // in accumulated. Without point data it starts now like a player's.
        row->startTime = isRobot(id) && point ? now - point->maxCumulativeTime * HOUR_MS : now;
    }
    rollSpecial(*row, now);
    countBread(*row, now);
    const int64_t day = server.nowMs() / DAY_MS;
    if (int64_t(row->lastResetEveryDayTime) / DAY_MS != day) {
        row->buyBreadTimes = 0;
        // Stores the start of the day rather than the moment of the reset, so the value is the
        // same whenever in the day the row is first read.
        row->lastResetEveryDayTime = double(day * DAY_MS);
    }
    return *row;
}

// --- the point's accumulation

std::vector<DRewardInfoPtr> accumulated(const WarRow& row, double now) {
    std::vector<DRewardInfoPtr> out;
    auto point = table()->readResourcePointData();
    auto level = table()->readResourcePointLevelData(row.pointLevel);
    // Without table data the point simply holds nothing; callers get an empty list, not an error.
    if (!point || !level) return out;
    // The upper bound stops the growth at the point's maximum; the lower one covers a start time
    // that lies after now.
    const double elapsed = std::clamp(now - row.startTime, 0.0, point->maxCumulativeTime * HOUR_MS);
    const double kept = std::clamp(1 - row.robbedPct, 0.0, 1.0);
    auto add = [&](const ResourceRewardDataPtr& r) {
        // A cycle of 0 or less is skipped because it is the divisor in the next step.
        if (!r || !r->rewardData || r->cumulativeCycle <= 0) return;
        // Only finished cycles pay. With a cycle of 30 minutes, 100 minutes make 3 cycles, and the
        // last 10 minutes add nothing yet.
        const double cycles = std::floor(elapsed / (r->cumulativeCycle * MINUTE_MS));
        // The larger bound is taken instead of a roll, so the amount shown and the amount granted
        // agree. Three cycles of 10 with a quarter robbed give 30 * 0.75 = 22.5, floored to 22.
        const double amount = std::floor(cycles * std::max(r->rewardData->amountMin, r->rewardData->amountMax) * kept);
        if (amount <= 0) return;
        auto info = std::make_shared<DRewardInfo>();
        info->type = r->rewardData->type;
        info->rewardDataID = r->rewardData->rewardDataID;
        // Keeps the amount within int32_t, to which grantAll converts it.
        info->amount = std::min(amount, 2.0e9);
        info->params = r->rewardData->params;
        out.push_back(info);
    };
    for (const auto& [id, r] : level->normalRewardDatas) add(r);
    if (auto s = level->specialRewards.find(row.specialItemId); s != level->specialRewards.end()) add(s->second);
    return out;
}

// Takes a fraction of each reward, rounded down. At 0.2 an amount of 3 becomes 0.6, then 0, and
// drops out of the list.
std::vector<DRewardInfoPtr> share(const std::vector<DRewardInfoPtr>& rewards, double pct) {
    std::vector<DRewardInfoPtr> out;
    for (const auto& r : rewards) {
        const double amount = std::floor(r->amount * pct);
        if (amount <= 0) continue;
        // Copied before the amount is changed, so the caller's list keeps its full amounts.
        auto s = std::make_shared<DRewardInfo>(*r);
        s->amount = amount;
        out.push_back(s);
    }
    return out;
}

std::vector<DRewardInfoPtr> grantAll(ZoneRequest& req, const std::vector<DRewardInfoPtr>& rewards,
                                     const std::string& reason) {
    std::vector<DRewardInfoPtr> out;
    for (const auto& r : rewards) {
        RewardData d;
        d.type = r->type;
        d.rewardDataID = r->rewardDataID;
        // Equal bounds leave no range to roll in: the grant is exactly the amount worked out
        // before.
        d.amountMin = d.amountMax = static_cast<int32_t>(std::min(r->amount, 2.0e9));
        d.params = r->params;
        // The returned list holds what was really granted, which is what the replies and the
        // reports show. A reward that yields no record is left out.
        if (auto g = grantDesignReward(req, d, reason)) out.push_back(g);
    }
    return out;
}

// --- players, robots and their line-ups

struct Fighter {
    std::string id, name, icon, society;  // society: the guild's name, empty for none
    int32_t level = 1;
    std::vector<std::vector<DHeroInfoPtr>> teams;  // three teams by slot
    // For a player, the heroes in teams are the account's own records, not copies, so writing to
    // them would change the player's heroes.
    ZoneAccountPtr account;  // none for a robot
};

// Resolves a formation's hero ids to the player's heroes. Empty slots and ids the player no longer
// owns stay in the list as null, so a position in the result is still the slot number. No such
// formation gives an empty list.
std::vector<DHeroInfoPtr> formationHeroes(const DUserInfo& u, const std::string& id) {
    std::vector<DHeroInfoPtr> slots;
    if (!u.tacticalList) return slots;
    for (const auto& t : *u.tacticalList) {
        if (!t || t->id != id || !t->heroIdSlots) continue;
        for (const auto& hid : *t->heroIdSlots) {
            DHeroInfoPtr hero;
            if (hid)
                for (const auto& h : u.allHeroes)
                    if (h && h->id == *hid) hero = h;
            slots.push_back(hero);
        }
    }
    return slots;
}

bool hasHeroes(const std::vector<DHeroInfoPtr>& team) {
    // A formation whose slots are all null counts as no team, just like an empty list.
    return std::any_of(team.begin(), team.end(), [](const auto& h) { return h != nullptr; });
}

// A robot's three teams: three heroes of the table on the lead slots each, at about the raider's level.
std::vector<std::vector<DHeroInfoPtr>> robotTeams(int32_t k, int32_t level) {
    // The teams are rebuilt on each call, so the result must depend only on the arguments and the
    // hero table. The raid remembers fallen defenders by hero id, and those ids have to match the
    // next time.
    std::vector<std::string> ids;
    auto heroes = HeroContainer::instance();
    if (heroes->mapDesignData)
        for (const auto& [id, d] : *heroes->mapDesignData)
            if (std::dynamic_pointer_cast<HeroData>(d)) ids.push_back(id);
    // Slots up to index 4 are filled below, so a line-up must have at least 5 slots.
    std::vector<std::vector<DHeroInfoPtr>> teams(3, std::vector<DHeroInfoPtr>(UserTacticalData::MAX_NUM_HERO_SLOTS));
    // Leaves three teams of null slots and avoids a modulo by zero below. pickTarget recognises
    // this case and offers no robots.
    if (ids.empty()) return teams;
    for (size_t t = 0; t < 3; ++t)
        for (size_t j = 0; j < 3; ++j) {
            // Robot 5 takes table entries 5, 6 and 7 for its first team, 8, 9 and 10 for the
            // second, and 11, 12 and 13 for the third, wrapping round at the end of the table.
            auto design = heroes->readHeroData(ids[(size_t(k) + t * 3 + j) % ids.size()]);
            if (!design) continue;
            auto h = starterHero(*design, std::string(ROBOT_PREFIX) + std::to_string(k) + "_" + std::to_string(t * 3 + j));
            h->level = std::max(1, level);
            // The three heroes stand on slots 0, 2 and 4; the others stay null.
            teams[t][j * 2] = h;
        }
    return teams;
}

// Gives players and robots one shape, so raid code need not tell them apart. robotLevel matters
// for robots only: callers pass the raider's level to get defenders of about equal strength.
// Nullopt means the id names nobody.
std::optional<Fighter> fighterOf(ZoneServer& server, const std::string& id, int32_t robotLevel = 1) {
    Fighter f;
    f.id = id;
    if (isRobot(id)) {
        int32_t k = 0;
        try {
            // The digits after the prefix are the robot's number, the same one robotTeams builds
            // from. An id without a number throws here and counts as unknown.
            k = std::stoi(id.substr(std::char_traits<char>::length(ROBOT_PREFIX)));
        } catch (const std::exception&) {
            return std::nullopt;
        }
        f.name = "资源守卫" + std::to_string(k);
        f.level = robotLevel;
        f.teams = robotTeams(k, robotLevel);
        return f;
    }
    f.account = server.store().findByUserId(id);
    if (!f.account || !f.account->user) return std::nullopt;
    const DUserInfo& u = *f.account->user;
    f.name = u.name;
    f.level = u.level;
    f.icon = u.userIcon;
    f.society = guildNameOfMember(server, id);
    // Walks TEAMS in order, so the position in teams is the index the client sends in a fight
    // request and the one kept in broken.
    for (const char* t : TEAMS) f.teams.push_back(formationHeroes(u, t));
    return f;
}

int32_t fightingOf(const std::vector<DHeroInfoPtr>& slots) {
    int64_t sum = 0;
    for (const auto& d : slots) {
        // Empty slots and heroes without design data add nothing.
        if (!d || !HeroContainer::instance()->readHeroData(d->dataId)) continue;
        Hero h;
        h.initByMsg(*d, nullptr);
        sum += h.fightingNumber();
    }
    // Summed in 64 bits and limited to two thousand million, which still fits the 32-bit result.
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, 2'000'000'000));
}

// --- the state records

std::shared_ptr<DUserResourceWarInfo> targetInfoOf(const Fighter& f, const WarRow& row, double raidStart) {
    auto info = std::make_shared<DUserResourceWarInfo>();
    info->userId = f.id;
    info->name = f.name;
    info->level = f.level;
    if (!f.society.empty()) info->socityName = f.society;
    info->integration = row.integration;
    info->pointLevel = row.pointLevel;
    info->startTime = row.startTime;
    // Comes from the raider's row: the target's own start time belongs to a raid the target may
    // itself be running.
    info->fightingStartTime = raidStart;
    info->specialItemId = row.specialItemId;
    info->locked = true;
    for (size_t i = 0; i < f.teams.size(); ++i) {
        auto l = std::make_shared<DUserResourceLineupInfo>();
        l->userId = f.id;
        l->userName = f.name;
        l->userLevel = f.level;
        l->userIcon = f.icon;
        l->societyName = f.society;
        l->heroSlots = f.teams[i];
        l->fightingNum = fightingOf(f.teams[i]);
        l->index = static_cast<int32_t>(i);
        info->defendLineups.push_back(l);
    }
    return info;
}

std::shared_ptr<DUserResourceWarInfo> ownInfoOf(ZoneServer& server, const DUserInfo& u, const WarRow& row) {
    auto info = std::make_shared<DUserResourceWarInfo>();
    const double now = double(server.nowMs());
    info->userId = u.id;
    info->name = u.name;
    info->level = u.level;
    if (auto society = guildNameOfMember(server, u.id); !society.empty()) info->socityName = society;
    info->bread = row.bread;
    auto o = options();
    // Seconds until the next bread. With a period of 600 seconds and the clock 240 seconds back,
    // 360 are left. A full bar, or regeneration switched off, reports the whole period.
    info->breadRecTime = o->timePerBread > 0 && row.bread < o->breadMax
                             ? std::max(0.0, std::ceil((row.breadAt + o->timePerBread * 1000.0 - now) / 1000))
                             : o->timePerBread;
    info->integration = row.integration;
    info->pointLevel = row.pointLevel;
    info->startTime = row.startTime;
    info->fightingStartTime = row.fightingStartTime;
    if (!row.targetUserId.empty()) info->targetUserId = row.targetUserId;
    info->locked = row.lockedUntil > now;
    info->lastSpecialItemId = row.lastSpecialItemId;
    info->specialItemId = row.specialItemId;
    info->specialItemRefreshTime = row.specialItemRefreshTime;
    info->defendRage = row.defendRage;
    info->attackRage = row.attackRage;
    info->fightCount = row.fightCount;
    info->ownRewardInfos = accumulated(row, now);
    // Teams of the target still standing. No team is listed twice in broken, because onFight
    // refuses one that is already there.
    info->remainTeam = 3 - static_cast<int32_t>(row.broken.size());
    info->changeScore = row.changeScore;
    info->robPercent = row.robPercent;
    info->successCount = row.successCount;
    info->defendheroHpPct = row.defendheroHpPct;
    info->attackheroHpPct = row.attackheroHpPct;
    if (!row.targetUserId.empty()) {
        // Read only to show what the target holds before the raid's percentage is applied; this
        // copy is not saved.
        WarRow target = rowOf(server, row.targetUserId);
        info->rewardInfosMax = accumulated(target, now);
    }
    if (auto f = fighterOf(server, u.id))
        for (size_t i = 0; i < f->teams.size(); ++i) {
            auto l = std::make_shared<DUserResourceLineupInfo>();
            l->userId = u.id;
            l->heroSlots = f->teams[i];
            l->fightingNum = fightingOf(f->teams[i]);
            l->index = static_cast<int32_t>(i);
            info->defendLineups.push_back(l);
        }
    return info;
}

// The reply's own state, also kept on the stored record so that the zone login carries it.
std::shared_ptr<DUserResourceWarInfo> ownState(ZoneRequest& req, DUserInfo& u, const WarRow& row) {
    auto info = ownInfoOf(req.server(), u, row);
    // A snapshot of the row as it is now. Handlers therefore call this after their last change to
    // the row, or the client and the login would show older values.
    u.resourceWarInfo = info;
    req.markChanged();
    return info;
}

// Worked out from the start on each call, so a change of protectTime in the table also moves the
// end of raids already running.
double windowEnd(const WarRow& row) { return row.fightingStartTime + options()->protectTime * MINUTE_MS; }

// Builds either side's report. The id, name, level and score describe the other party, change is
// the reader's own gain or loss, and raid is the raider's row for both.
DUserResourceWarReportPtr reportOf(int32_t type, const std::string& id, const std::string& name, int32_t level,
                                   int32_t score, const WarRow& raid, int32_t change,
                                   const std::vector<DRewardInfoPtr>& rewards) {
    auto r = std::make_shared<DUserResourceWarReport>();
    r->id = GUID::createGUID();
    r->type = type;
    r->name = name;
    r->userId = id;
    r->level = level;
    // onEnd reads the count back out of this text, so it has to begin with the number.
    r->lastTeam = std::to_string(raid.successCount) + "/3";
    r->integration = score;
    r->percent = raid.robPercent;
    r->changeScore = change;
    r->rewardDatas = rewards;
    return r;
}

void addReport(std::vector<DUserResourceWarReportPtr>& list, DUserResourceWarReportPtr r) {
    list.push_back(std::move(r));
    // Drops from the front, where the oldest are: a 21st report pushes out the first.
    if (list.size() > REPORTS_KEPT) list.erase(list.begin(), list.begin() + long(list.size() - REPORTS_KEPT));
}

struct RaidEnd {
    DUserResourceWarReportPtr report;
    std::vector<DRewardInfoPtr> rewards;
};

// Ends the player's raid: the robbed share is granted, both scores change, both players get a report and the
// raid's fields start afresh.
RaidEnd endRaid(ZoneRequest& req, DUserInfo& u, WarRow& row) {
    ZoneServer& server = req.server();
    const double now = double(server.nowMs());
    RaidEnd end;
    const std::string targetId = row.targetUserId;
    // The target's row is loaded, changed and saved in here. The raider's row is only changed, and
    // saving it is left to the caller.
    WarRow target = rowOf(server, targetId);
    auto foe = fighterOf(server, targetId, u.level);
    // Taken before robbedPct changes below, since both the loot and the new share are reckoned
    // from what was left at this point.
    const double kept = 1 - target.robbedPct;
    // accumulated has already deducted what earlier raiders took, so robPercent applies to the
    // remainder.
    auto robbed = row.robPercent > 0 && kept > 0 ? share(accumulated(target, now), row.robPercent) : std::vector<DRewardInfoPtr>{};
    end.rewards = grantAll(req, robbed, "RESOURCEWAR_GETREWARDS");
    // Shares multiply instead of adding, so the total cannot pass 1 through repeated raids. With
    // 0.2 robbed before and 0.3 now, 1 - 0.8 * 0.7 = 0.44 is gone.
    target.robbedPct = 1 - kept * (1 - row.robPercent);
    // Limited to what the target has. Two broken teams cost 10, but a target with 7 points loses
    // 7, and the report shows that figure.
    const int32_t loss = std::min(target.integration, row.successCount * DEFEND_LOSS);
    target.integration -= loss;
    row.integration = static_cast<int32_t>(std::min<int64_t>(int64_t{row.integration} + row.changeScore, 2'000'000'000));
    // Built after both scores have changed, because each report carries the other side's new
    // score. If the target cannot be read any more, its id stands in for the name.
    end.report = reportOf(UserResourceWarReport::REPORT_TYPE_ATTACK, targetId, foe ? foe->name : targetId,
                          foe ? foe->level : 0, target.integration, row, row.changeScore, end.rewards);
    addReport(row.attackReports, end.report);
    addReport(target.defendReports, reportOf(UserResourceWarReport::REPORT_TYPE_DEFEND, u.id, u.name, u.level,
                                             row.integration, row, -loss, end.rewards));
    // Only this player's own lock is lifted; one that another raider holds by now has to stay.
    if (target.lockedBy == u.id) {
        target.lockedBy.clear();
        target.lockedUntil = 0;
    }
    saveRow(server, targetId, target);
    server.store().setScore(BOARD, u.id, row.integration, server.nowMs());
    // Robots stay off the ranking; their score lives in their row only.
    if (!isRobot(targetId)) server.store().setScore(BOARD, targetId, target.integration, server.nowMs());
    // The reset comes last because the reports and the scores above still read these fields.
    row.targetUserId.clear();
    row.fightingStartTime = 0;
    row.fightCount = row.changeScore = row.successCount = row.attackRage = row.defendRage = 0;
    row.robPercent = 0;
    row.broken.clear();
    row.defendheroHpPct.clear();
    row.attackheroHpPct.clear();
    row.fightAt = 0;
    ledger(req).drop(u.id);
    return end;
}

// The empty target is tested first, since without a raid the start time is 0 and the window would
// look long past. The end moment itself counts as over.
bool windowOver(const WarRow& row, double now) { return !row.targetUserId.empty() && now >= windowEnd(row); }

bool belowLevel(const DUserInfo& u) { return u.level < options()->openLevel; }

// --- requests

void onShow(ZoneRequest& req) {
    auto u = req.user();
    if (!u) return refuse(req, E::ERROR_NO_TARGET, "no player");
    if (belowLevel(*u)) return refuse(req, E::ERROR_OPENLEVEL_NOENOUGH, "below the war's level");
    ZoneServer& server = req.server();
    WarRow row = rowOf(server, u->id);
    auto answer = std::make_shared<SResourceWarShowResponse>();
    // A raid whose window ran out while the player was away is settled now; its rewards come with the opening.
    if (windowOver(row, double(server.nowMs()))) answer->rewardInfos = endRaid(req, *u, row).rewards;
    // After endRaid the target is empty, so a raid settled just above is not shown as running.
    if (!row.targetUserId.empty())
        if (auto f = fighterOf(server, row.targetUserId, u->level))
            answer->targetResourceWarInfo = targetInfoOf(*f, rowOf(server, row.targetUserId), row.fightingStartTime);
    // Copied after the possible endRaid, so the report of a raid settled in this request is
    // included.
    answer->attackWarReports = row.attackReports;
    answer->defendWarReports = row.defendReports;
    saveRow(server, u->id, row);
    answer->userResourceWarInfo = ownState(req, *u, row);
    req.reply(answer);
}

void onUpgrade(ZoneRequest& req) {
    auto msg = req.as<CResourcePointUpgradeRequest>();
    auto u = req.user();
    if (!msg || !u) return refuse(req, E::ERROR_POINT_MAX_LEVEL, "no upgrade");
    ZoneServer& server = req.server();
    WarRow row = rowOf(server, u->id);
    auto level = table()->readResourcePointLevelData(row.pointLevel);
    // The client names the level it wants to leave. A repeated request still names the old one and
    // is refused instead of paying for a second upgrade.
    if (!level || msg->level != row.pointLevel || !table()->readResourcePointLevelData(row.pointLevel + 1))
        return refuse(req, E::ERROR_POINT_MAX_LEVEL, "no higher level");
    if (u->level < level->userLevel) return refuse(req, E::ERROR_USERLEVEL_NOENOUGH, "player level too low");
    // The charge is the last check, so a refused upgrade costs nothing.
    if (!req.charge(Currency::Money, level->upgradeMoney, "RESOURCEPOINT_UPGRADE"))
        return refuse(req, E::ERROR_MONEY_NOENOUGH, "not enough money");
    const double now = double(server.nowMs());
    // What the point holds is paid out before the new level starts its own accumulation.
    auto answer = std::make_shared<SResourcePointUpgradeResponse>();
    // Must run before the level goes up: accumulated looks up the rewards by the row's current
    // level.
    answer->dRewardInfos = grantAll(req, accumulated(row, now), "RESOURCEWAR_GETREWARDS");
    ++row.pointLevel;
    row.startTime = now;
    row.robbedPct = 0;
    // Emptied to force a new draw. On the same day rollSpecial would otherwise keep the old item
    // if the new level offers it too.
    row.specialItemId.clear();
    rollSpecial(row, now);
    answer->level = row.pointLevel;
    answer->startTime = row.startTime;
    answer->specialItemId = row.specialItemId;
    // Empty at this point, as no time has passed since the new start and no cycle is complete.
    answer->ownRewardInfos = accumulated(row, now);
    saveRow(server, u->id, row);
    ownState(req, *u, row);
    req.reply(answer);
}

void onCollect(ZoneRequest& req) {
    auto u = req.user();
    if (!u) return refuse(req, E::ERROR_NO_TARGET, "no player");
    ZoneServer& server = req.server();
    WarRow row = rowOf(server, u->id);
    const double now = double(server.nowMs());
    // endRaid works out the loot from this row's start time, so collecting during a raid would
    // leave the raider nothing. A lock whose time has passed no longer blocks.
    if (row.lockedUntil > now) return refuse(req, E::ERROR_FIGHTING, "the point is being raided");
    auto point = table()->readResourcePointData();
    if (point && now - row.startTime < point->minIntervalTime * HOUR_MS)
        return refuse(req, E::ERROR_INTERVALTIME_NOENOUGH, "collected too recently");
    auto answer = std::make_shared<SResourcePointGetRewardsResponse>();
    answer->dRewardInfos = grantAll(req, accumulated(row, now), "RESOURCEWAR_GETREWARDS");
    row.startTime = now;
    // robbedPct refers to the accumulation since startTime, so the two are reset together.
    row.robbedPct = 0;
    answer->startTime = row.startTime;
    answer->ownRewardInfos = accumulated(row, now);
    saveRow(server, u->id, row);
    ownState(req, *u, row);
    req.reply(answer);
}

void onRefresh(ZoneRequest& req) {
    auto u = req.user();
    if (!u) return refuse(req, E::ERROR_NO_TARGET, "no player");
    WarRow row = rowOf(req.server(), u->id);
    auto answer = std::make_shared<SResourceWarRefreshRewardsResponse>();
    answer->integration = row.integration;
    answer->specialItemId = row.specialItemId;
    answer->ownRewardInfos = accumulated(row, double(req.server().nowMs()));
    // Keeps the item drawn and the bread counted by rowOf; the handler itself changes nothing in
    // the row.
    saveRow(req.server(), u->id, row);
    req.reply(answer);
}

void onReports(ZoneRequest& req) {
    auto msg = req.as<CResourceWarReportRequest>();
    auto u = req.user();
    if (!msg || !u) return refuse(req, E::ERROR_NO_TARGET, "no reports");
    WarRow row = rowOf(req.server(), u->id);
    auto answer = std::make_shared<SResourceWarReportResponse>();
    answer->type = msg->type;
    // Any type other than TYPE_ATTACK gets the raids suffered. The row is not saved, because
    // whatever rowOf brought up to date is worked out again on the next read.
    answer->warReports = msg->type == CResourceWarReportRequest::TYPE_ATTACK ? row.attackReports : row.defendReports;
    req.reply(answer);
}

void onBuyBread(ZoneRequest& req) {
    auto u = req.user();
    if (!u) return refuse(req, E::ERROR_NO_TARGET, "no player");
    ZoneServer& server = req.server();
    WarRow row = rowOf(server, u->id);
    const int32_t vip = u->topUpInfo ? u->topUpInfo->vipLevel : 0;
    auto privilege = VipContainer::instance()->readVipPrivilegeData(vip);
    const auto& prices = options()->buyBreadList;
    // Two limits apply: the purchases the VIP level allows and the length of the price list. The
    // second one also guards the index below.
    if (!privilege || row.buyBreadTimes >= privilege->buyBreadTimes || size_t(row.buyBreadTimes) >= prices.size())
        return refuse(req, E::ERROR_OVER_BUYBREAD_TIMES, "no purchases left today");
    // The price rises or falls with the list: after 2 purchases today, the third costs the entry
    // at index 2.
    const int32_t price = prices[size_t(row.buyBreadTimes)];
    if (!req.charge(Currency::Cash, price, "RESOURCEWAR_BUYBREAD")) return refuse(req, E::ERROR_CASH_NOENOUGH, "not enough cash");
    ++row.buyBreadTimes;
    // One raid's worth, which may pass the cap (regeneration then waits until bread falls below it).
    row.bread = static_cast<int32_t>(std::min<int64_t>(int64_t{row.bread} + std::max(1, options()->consumeEveryBattle),
                                                       UserResourceWar::MAX_BREAD));
    saveRow(server, u->id, row);
    ownState(req, *u, row);
    auto answer = std::make_shared<SResourceWarBuyBreadResponse>();
    answer->buyBreadTimes = row.buyBreadTimes;
    answer->bread = row.bread;
    answer->consumeCash = price;
    answer->lastResetEveryDayTime = row.lastResetEveryDayTime;
    req.reply(answer);
}

// A target for the player: a real player with a defence team who is not being raided, else a robot.
std::string pickTarget(ZoneServer& server, const DUserInfo& u, const std::optional<std::string>& last) {
    std::vector<std::string> ids = server.store().userIds();
    // The player's id is mixed into the seed, so two players searching in the same millisecond
    // still get different orders.
    std::mt19937 rng(static_cast<uint32_t>(server.nowMs()) ^ static_cast<uint32_t>(std::hash<std::string>{}(u.id)));
    std::shuffle(ids.begin(), ids.end(), rng);
    const double now = double(server.nowMs());
    size_t tries = 0;
    for (const auto& id : ids) {
        // The player and the previous target are skipped before the counter, so they do not use up
        // a try.
        if (id == u.id || (last && id == *last)) continue;
        if (++tries > SEARCH_TRIES) break;
        auto f = fighterOf(server, id);
        if (!f || f->level < options()->openLevel) continue;
        if (std::none_of(f->teams.begin(), f->teams.end(), hasHeroes)) continue;
        // Only the lock matters here, so the row is read without being brought up to date. An
        // account without a row has not been raided and is free.
        auto row = loadRow(server, id);
        // A lock held by this same player is no obstacle, since a new search gives up the old
        // target anyway.
        if (row && row->lockedUntil > now && row->lockedBy != u.id) continue;
        return id;
    }
    // Without hero data robots would have no defenders, so the search reports that nobody was
    // found.
    if (robotTeams(1, 1)[0].empty() || !hasHeroes(robotTeams(1, 1)[0])) return "";
    std::uniform_int_distribution<int32_t> pick(1, ROBOTS);
    std::string id;
    // Ends because at most one of the fifty robots is excluded.
    do id = ROBOT_PREFIX + std::to_string(pick(rng));
    while (last && id == *last);
    return id;
}

void onSearch(ZoneRequest& req) {
    auto msg = req.as<CResourceWarSearchTargetRequest>();
    auto u = req.user();
    if (!msg || !u) return refuse(req, E::ERROR_NO_TARGET, "no search");
    if (belowLevel(*u)) return refuse(req, E::ERROR_OPENLEVEL_NOENOUGH, "below the war's level");
    ZoneServer& server = req.server();
    const double now = double(server.nowMs());
    WarRow row = rowOf(server, u->id);
    auto answer = std::make_shared<SResourceWarSearchTargetResponse>();
    // An expired raid is settled first. It clears the target and the fight count, so the check
    // below does not hold the player to a raid that is over.
    if (windowOver(row, now)) answer->rewardInfos = endRaid(req, *u, row).rewards;
    // A target may be swapped only before the first settled fight; after that the raid has to be
    // ended.
    if (!row.targetUserId.empty() && row.fightCount > 0)
        return refuse(req, E::ERROR_CHANGE_TARGET, "fought the target already");
    std::string targetId;
    std::optional<std::string> answered;
    if (msg->targetId && !msg->targetId->empty()) {
        // A counter-raid: the player named must have raided this player, in a report not yet answered.
        if (msg->reportId) {
            // isBeatBack true marks a report that may still be answered. Clearing it changes the
            // loaded row only: if the search is refused further down, the row is not saved and the
            // report stays open.
            auto it = std::find_if(row.defendReports.begin(), row.defendReports.end(),
                                   [&](const auto& r) { return r && r->id == msg->reportId; });
            if (it == row.defendReports.end() || (*it)->userId != msg->targetId || !(*it)->isBeatBack)
                return refuse(req, E::ERROR_REPEAT_BEATBACK, "no open report of that raid");
            (*it)->isBeatBack = false;
            answered = msg->reportId;
        } else if (std::none_of(row.defendReports.begin(), row.defendReports.end(),
                                [&](const auto& r) { return r && r->userId == msg->targetId; })) {
            return refuse(req, E::ERROR_NO_TARGET, "not a raider of this player");
        }
        if (*msg->targetId == row.targetUserId) return refuse(req, E::ERROR_REPEAT_TARGET, "already the target");
        if (*msg->targetId == u->id || !fighterOf(server, *msg->targetId, u->level))
            return refuse(req, E::ERROR_NO_TARGET, "no such player");
        targetId = *msg->targetId;
    } else {
        std::optional<std::string> last = msg->lastTargetId;
        // The running target takes precedence over the one the client names, so a new search does
        // not return it again.
        if (!row.targetUserId.empty()) last = row.targetUserId;
        targetId = pickTarget(server, *u, last);
        if (targetId.empty()) return refuse(req, E::ERROR_NOT_SEARCH_TARGET, "nobody to raid");
    }
    // Charged once a target is certain, so a search that finds nobody is free.
    if (!req.charge(Currency::Money, options()->refreshConsumeMoney, "RESOURCEWAR"))
        return refuse(req, E::ERROR_MONEY_NOENOUGH, "not enough money");
    // Leaving an untouched target frees it.
    if (!row.targetUserId.empty()) {
        WarRow old = rowOf(server, row.targetUserId);
        // Frees the old target only if the lock is still this player's.
        if (old.lockedBy == u->id) {
            old.lockedBy.clear();
            old.lockedUntil = 0;
            saveRow(server, row.targetUserId, old);
        }
    }
    row.targetUserId = targetId;
    // Has to be set before windowEnd is called for the target's lock below; otherwise the lock
    // would be reckoned from the old start.
    row.fightingStartTime = now;
    row.fightCount = row.changeScore = row.successCount = row.attackRage = row.defendRage = 0;
    row.robPercent = 0;
    row.broken.clear();
    row.defendheroHpPct.clear();
    row.attackheroHpPct.clear();
    WarRow target = rowOf(server, targetId);
    target.lockedBy = u->id;
    // The lock lasts exactly as long as the attack window, so it lapses by itself if the raider
    // does not come back.
    target.lockedUntil = windowEnd(row);
    auto foe = fighterOf(server, targetId, u->level);
    // A target's empty team counts as broken from the start.
    if (foe)
        for (size_t i = 0; i < foe->teams.size(); ++i)
            if (!hasHeroes(foe->teams[i])) row.broken.push_back(static_cast<int32_t>(i));
    saveRow(server, targetId, target);
    saveRow(server, u->id, row);
    answer->resourceWarInfo = foe ? targetInfoOf(*foe, target, row.fightingStartTime) : nullptr;
    answer->ownResourceWarInfo = ownState(req, *u, row);
    answer->reportId = answered;
    answer->money = u->money;
    req.reply(answer);
}

void onFight(ZoneRequest& req) {
    auto msg = req.as<CResourceWarInstanceRewardRequest>();
    auto u = req.user();
    if (!msg || !u) return refuse(req, E::ERROR_NO_TARGET, "no fight");
    ZoneServer& server = req.server();
    const double now = double(server.nowMs());
    WarRow row = rowOf(server, u->id);
    // The client must name the target the server has on record, so a fight cannot be opened
    // against anyone else.
    if (row.targetUserId.empty() || !msg->targetId || *msg->targetId != row.targetUserId)
        return refuse(req, E::ERROR_NO_TARGET, "not the player's target");
    // Only refused here; settling an expired raid is left to onShow, onSearch or onEnd.
    if (windowOver(row, now)) return refuse(req, E::ERROR_OVERDUE, "the attack window ran out");
    if (row.fightCount >= MAX_FIGHTS) return refuse(req, E::ERROR_OVER_TIMES, "three fights made");
    if (row.broken.size() >= 3) return refuse(req, E::ERROR_ALREADY_SUCCESS, "every team is broken");
    // The range check also covers the later use of the index on TEAMS. A broken team cannot be
    // fought again, which keeps the entries in broken distinct.
    if (msg->index < 0 || msg->index > 2 ||
        std::find(row.broken.begin(), row.broken.end(), msg->index) != row.broken.end())
        return refuse(req, E::ERROR_ALREADY_SUCCESS, "that team is broken");
    auto o = options();
    // A fight costs at least 1 bread, even if the table says 0. The deduction below uses the same
    // expression, so bread cannot fall below 0, the mark of an unset row.
    if (row.bread < std::max(1, o->consumeEveryBattle)) return refuse(req, E::ERROR_BREAD_NOENOUGH, "no bread");
    auto foe = fighterOf(server, row.targetUserId, u->level);
    if (!foe || size_t(msg->index) >= foe->teams.size()) return refuse(req, E::ERROR_NO_TARGET, "the target cannot be read");
    auto stages = table()->stageIds();
    if (stages.empty()) return refuse(req, E::ERROR_NO_TARGET, "no raid stage");
    // Bread is spent when the fight is granted; regeneration counts on from a full bar.
    if (row.bread >= o->breadMax) row.breadAt = now;
    row.bread -= std::max(1, o->consumeEveryBattle);
    // Makes onEnd refuse while the battle runs; settle clears it.
    row.fightAt = now;
    RaidFight fight;
    fight.targetId = row.targetUserId;
    fight.index = msg->index;
    // The attack team is fixed at this moment, for settle to mark its fallen.
    for (const auto& h : formationHeroes(*u, ATTACK))
        if (h) fight.attackers.push_back(h->id);
    const auto& team = foe->teams[size_t(msg->index)];
    for (const auto& h : team)
        if (h) fight.defenders.push_back(h->id);
    saveRow(server, u->id, row);
    ownState(req, *u, row);
    // The clock's milliseconds choose the stage; the check for an empty list above keeps the
    // modulo valid.
    const std::string& stage = stages[size_t(server.nowMs()) % stages.size()];
    auto answer = std::make_shared<SResourceWarInstanceRewardResponse>();
    answer->instanceId = stage;
    answer->rivalName = foe->name;
    auto tactical = std::make_shared<DUserTacticalDetailInfo>();
    tactical->id = TEAMS[msg->index];
    tactical->heroSlots = team;
    answer->rivalTactical = tactical;
    answer->remainBread = row.bread;
    // The defenders start with the share of their hit points the war's earlier fights left them.
    FightStage fought = rivalStage(stage, table()->readInstanceData(stage), *tactical, o->hpFactor);
    // Only defenders with a recorded share get an entry. With 10000 maximum hit points, a share of
    // 0.5 and an hpFactor of 2, the hero starts at 10000 * 0.5 * 2 = 10000.
    for (const HeroPtr& h : fought.rivals)
        if (auto pct = row.defendheroHpPct.find(h->id); pct != row.defendheroHpPct.end())
            fought.startHp[h->id] = h->readAttribute(Hero::PROP_MAX_HP) * pct->second * o->hpFactor;
    // The guid ties the client's later finish to this stage and this RaidFight.
    answer->guid = ledger(req).start(u->id, fought, fight);
    req.reply(answer);
}

// The highest rage the server accepts from a client report. With the fallback values, 100 * (3 +
// 1) = 400. The product is made in 64 bits and limited before the cast.
int32_t rageCap() {
    auto users = UserContainer::current();
    const int64_t fury = users && users->fightData ? users->fightData->maxFury : 100;
    const int64_t beans = users && users->fightData ? users->fightData->furyCount : 3;
    return static_cast<int32_t>(std::clamp<int64_t>(fury * (beans + 1), 0, 2'000'000'000));
}

std::shared_ptr<SResourceWarInstanceFightFinish> settle(ZoneRequest& req, DUserInfo& u, const RaidFight& fight,
                                                        const FightOutcome& outcome,
                                                        const CResourceWarInstanceFightFinish& msg) {
    ZoneServer& server = req.server();
    // Read afresh, because the raid may have changed or ended since the fight was granted.
    WarRow row = rowOf(server, u.id);
    auto answer = std::make_shared<SResourceWarInstanceFightFinish>();
    answer->bWin = outcome.win;
    if (row.targetUserId != fight.targetId) {
        // The raid ended meanwhile (its window ran out): the fight counts for nothing.
        answer->bWin = false;
        answer->resourceWarInfo = ownState(req, u, row);
        return answer;
    }
    auto o = options();
    row.fightAt = 0;
    ++row.fightCount;
    // Counts for the task whether the fight was won or lost.
    raiseTask(req, BonusContainer::BONUS_TYPE_RESOURCETIMES);
    if (outcome.win) {
        row.broken.push_back(fight.index);
        for (const auto& id : fight.defenders) row.defendheroHpPct[id] = 0;
        ++row.successCount;
        row.changeScore += WIN_SCORE;
        // A total of 0 or less in the table means no limit below the whole accumulation.
        const double total = o->plunderTotalPercent > 0 ? o->plunderTotalPercent : 1;
        // With 0.1 per win and a total of 0.25, three wins give 0.1, 0.2 and then 0.25 instead of
        // 0.3.
        row.robPercent = std::min(total, row.robPercent + std::max(0.0, o->plunderPercent));
        // The fight's record counts the raiders who fell, not which: those still standing fall in slot order.
        int32_t fallen = outcome.lostAllies;
        // Heroes already dead are passed over without using up the count. With the first of three
        // dead before and one ally lost now, the second is marked.
        for (const auto& id : fight.attackers) {
            if (fallen <= 0) break;
            auto it = row.attackheroHpPct.find(id);
            if (it != row.attackheroHpPct.end() && it->second <= 0) continue;
            row.attackheroHpPct[id] = 0;
            --fallen;
        }
    } else {
        // A defeat costs the whole team, whatever the fight's count of fallen says.
        for (const auto& id : fight.attackers) row.attackheroHpPct[id] = 0;
    }
    const int32_t cap = rageCap();
    // Rage comes from the client's message, so it is forced into the range from 0 to the cap.
    row.attackRage = std::clamp(msg.attackRage, 0, cap);
    row.defendRage = std::clamp(msg.defendRage, 0, cap);
    // Taken before endRaid, which sets the count back to 0.
    answer->successCount = row.successCount;
    // Teams that were empty at the search already count in broken. A target with only its first
    // team starts at two, so a single win ends the raid.
    if (row.fightCount >= MAX_FIGHTS || row.broken.size() >= 3) {
        RaidEnd end = endRaid(req, u, row);
        answer->report = end.report;
        answer->rewardInfos = end.rewards;
        // The attack report carries the target's score after the loss, the same figure the other
        // branch reads from the target's row.
        answer->intergration = end.report ? end.report->integration : 0;
    } else {
        answer->intergration = rowOf(server, row.targetUserId).integration;
    }
    // One save serves both branches: endRaid stores only the target's row, not this one.
    saveRow(server, u.id, row);
    answer->resourceWarInfo = ownState(req, u, row);
    return answer;
}

// The verdict comes from the ledger's outcome. Of the client's message only the guid and, in
// settle, the two rages are used; its own claim of a win is not read here.
void onFinish(ZoneRequest& req) {
    auto msg = req.as<CResourceWarInstanceFightFinish>();
    auto u = req.user();
    if (!msg || !u) return refuse(req, E::ERROR_NO_TARGET, "no finish");
    // Refusals come as the war's error reply, which the client shows; a finish reply always carries a verdict.
    ledger(req).finish(
        req, u->id, msg->guid, [&](const std::string& why) { refuse(req, E::ERROR_NO_TARGET, why); },
        [&](const RaidFight& fight, const FightOutcome& outcome) { return settle(req, *u, fight, outcome, *msg); });
}

void onEnd(ZoneRequest& req) {
    auto msg = req.as<CResourceWarEndRequest>();
    auto u = req.user();
    if (!msg || !u) return refuse(req, E::ERROR_END_TARGET, "no end");
    ZoneServer& server = req.server();
    WarRow row = rowOf(server, u->id);
    // isCallBack marks an end reported because time ran out. Such a call may name its target, and
    // one meant for an earlier raid must not end the current one.
    if (row.targetUserId.empty() || (msg->isCallBack && msg->targetId && *msg->targetId != row.targetUserId))
        return refuse(req, E::ERROR_END_TARGET, "no such raid");
    const double now = double(server.nowMs());
    // A player may end a raid early on request, but a call for lapsed time is checked against the
    // server's clock.
    if (msg->isCallBack && now < windowEnd(row)) return refuse(req, E::ERROR_ENDTIME, "the window runs still");
    // A fight granted at 12:00 blocks this until it is settled, or until 12:10 if no finish comes.
    if (row.fightAt > 0 && now - row.fightAt < FIGHT_HOLD_MS) return refuse(req, E::ERROR_IS_FIGHTING, "in a raid fight");
    RaidEnd end = endRaid(req, *u, row);
    saveRow(server, u->id, row);
    auto answer = std::make_shared<SResourceWarEndResponse>();
    answer->report = end.report;
    answer->rewardInfos = end.rewards;
    // endRaid has already cleared the row's count, so it is read from the report: atoi stops at
    // the slash, and "2/3" gives 2.
    answer->successCount = end.report ? std::atoi(end.report->lastTeam.value_or("0").c_str()) : 0;
    answer->resourceWarInfo = ownState(req, *u, row);
    req.reply(answer);
}

}  // namespace

// The only name here visible outside the file's unnamed namespace. The table is built once on the
// first call and then shared by reference. A new request needs its handler above and its message
// number in this list.
const FeatureHandlers& resourceWarHandlers() {
    static const FeatureHandlers h{
        .name = "resourcewar",
        .handlers = {{CResourcePointUpgradeRequest::MSG_NUM, &onUpgrade},
                     {CResourcePointGetRewardsRequest::MSG_NUM, &onCollect},
                     {CResourceWarSearchTargetRequest::MSG_NUM, &onSearch},
                     {CResourceWarInstanceRewardRequest::MSG_NUM, &onFight},
                     {CResourceWarInstanceFightFinish::MSG_NUM, &onFinish},
                     {CResourceWarShowRequest::MSG_NUM, &onShow},
                     {CResourceWarReportRequest::MSG_NUM, &onReports},
                     {CResourceWarBuyBreadRequest::MSG_NUM, &onBuyBread},
                     {CResourceWarEndRequest::MSG_NUM, &onEnd},
                     {CResourceWarRefreshRewardsRequest::MSG_NUM, &onRefresh}},
        .group = 43,
        .refusal = &codeRefusal<SResourceWarErrorResponse>,
        .registerClasses = &registerTableAndMessages<ResourceWarContainer, &registerResourceWarMessageClasses>,
    };
    return h;
}

}  // namespace vt::zone
