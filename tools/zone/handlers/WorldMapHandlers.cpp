// The world map (group 16): entering an area (1016002), exploring its cells (1016004), the fights of monster
// cells and of the exit portal's guard (1016006, settled by 1016008), a new map (1016021), action-point
// purchases (1016023) and the reveal of a whole area (1016025); the bosses an exploration reveals, fought on
// shared hit points (1016010, settled by 1016012), refreshed (1016018), helped by the guild (1016014: the call
// goes to the finder's guild mates online as 1020066 and stays on the boss's row, listed in the guild data while
// the boss lives) and claimed (1016016). Refusals are the group's code reply 1016001.
//
// The player's action points live in the login record's forestInfo; each area's map (its events, hidden ones
// too, and its opened cells) in the store's "forest.explore" space under the player's id. Bosses are shared
// across accounts: one row per boss in "forest.boss". A new map opens the area's start cell and places its
// events on other cells: one treasure per entry of the area's rewardEvents (reward-set ids), one monster per
// entry of normalInstanceEvents (stage ids) but the last, which is the exit portal's guard, placed at least
// exitDistance steps from the start. A won guard passes the portal without opening it: exploring the passed
// portal answers the new map.
#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include "Growth.h"
#include "HandlerTable.h"
#include "SettlementLedger.h"
#include "StageFights.h"
#include "TaskCounters.h"
#include "ZoneServer.h"
#include "app/base/Constant.h"
#include "battle/flow/stage/Monster.h"
#include "features/guild/SocietyMessages.h"
#include "features/worldmap/ForestContainer.h"
#include "features/worldmap/ForestMessages.h"
#include "model/tables/BonusContainer.h"
#include "model/tables/SevenDayCrazyContainer.h"
#include "model/tables/VipContainer.h"
#include "platform/amf/Codec.h"

namespace vt::zone {

namespace {

using Code = SForestCodeResponse;
// Turns the server's milliseconds into a day number, which forestOf compares with the stored mark
// for its daily reset.
constexpr int64_t DAY_MS = 86'400'000;
constexpr const char* EXPLORE_SPACE = "forest.explore";
constexpr const char* BOSS_SPACE = "forest.boss";
// Cell fights and boss fights read different formations, so a player can set up heroes for bosses
// apart from those for the map.
constexpr const char* FORMATION = "slots_default";
constexpr const char* BOSS_FORMATION = "slots_forest_boss";
// These numbers are stored in the maps' events and sent as eventType, so changing one would change
// the meaning of maps already saved.
constexpr int32_t NOTHING = 0, TREASURE = 1, MONSTER = 2, EXIT = 3;

// ------------------------------------------------------------------------------------------------ stored rows

struct ExploreRow : amf::Typed {
    // Keyed by area id. An area has no entry until the player first enters or resets it.
    std::map<std::string, DUserExploreInfoPtr> areas;
    int32_t maps = 0;  // maps made so far: seeds the next one
    void fields(amf::Fields& f) override {
        f("areas", areas);
        f("maps", maps);
    }
};

// The shared state of one boss. What differs between players, the reward status, is not stored but
// worked out by viewOf from the damage list and the claimed names.
struct BossRow : amf::Typed {
    DForestBossInfoPtr info;
    std::vector<std::string> claimed;  // players who took their rewards
    DSocietyForestBossInfoPtr call;    // the finder's call to his guild once asked; its hit points are read anew
    void fields(amf::Fields& f) override {
        f("info", info);
        f("claimed", claimed);
        f("call", call);
    }
};

// Gives an empty row, not null, for a missing key or for bytes that do not decode. Code that needs
// a real boss must therefore test row->info.
template <class Row>
std::shared_ptr<Row> readRow(ZoneServer& server, const char* space, const std::string& key) {
    const std::vector<uint8_t>* bytes = server.store().state(space, key);
    if (!bytes) return std::make_shared<Row>();
    try {
        // A null result of the decoder falls through to the log line below, the same as a thrown
        // exception.
        if (auto r = amf::decodeAs<Row>(*bytes)) return r;
    } catch (const std::exception&) {
    }
    server.log(std::string("world map: a row of ") + space + " does not read; it counts as empty");
    return std::make_shared<Row>();
}

template <class Row>
std::shared_ptr<Row> readRow(ZoneRequest& req, const char* space, const std::string& key) {
    return readRow<Row>(req.server(), space, key);
}

// Rows come out of readRow as decoded copies, so a change to one is lost unless the row is written
// back here.
template <class Row>
void putRow(ZoneRequest& req, const char* space, const std::string& key, const std::shared_ptr<Row>& row) {
    req.server().store().putState(space, key, amf::encodeAs(row));
}

// Can be null when the table has no options; the callers test it and fall back to 0 or refuse.
const std::shared_ptr<ForestOptions>& options() { return ForestContainer::instance()->options; }

// ------------------------------------------------------------------------------------------------ action points

// Regeneration and the daily reset of the player's world-map state, as the client applies them.
DUserForestInfo& forestOf(ZoneRequest& req, DUserInfo& u) {
    const double now = double(req.server().nowMs());
    const auto& o = options();
    // A player's first contact with the world map: he starts with full points, and both clocks
    // start now.
    if (!u.forestInfo) {
        u.forestInfo = std::make_shared<DUserForestInfo>();
        u.forestInfo->actionPoint = o ? o->actionPointMax : 0;
        u.forestInfo->lastResumeTime = now;
        u.forestInfo->lastResetTime = now;
        req.markChanged();
    }
    auto& f = *u.forestInfo;
    // The table's time is multiplied by 1000 to match the millisecond clock; a step of 0 means no
    // regeneration.
    const double step = o ? double(o->actionPointResumeTime) * 1000 : 0;
    if (step > 0 && now > f.lastResumeTime) {
        // Counts whole steps only. With a step of 300 seconds and 1000 seconds gone, n is 3.
        const double n = std::floor((now - f.lastResumeTime) / step);
        if (n > 0) {
            // Moves the clock by the steps counted, not to now, so the remainder is kept: in that
            // example 100 seconds already count toward the next point. The clock also moves at
            // full points, so time spent full is not saved up.
            f.lastResumeTime += n * step;
            const int32_t max = o->actionPointMax;
            // Points above the maximum, as purchases can leave them, are not cut down. The sum is
            // made in double before the cap, so a very long absence cannot overflow the integer.
            if (f.actionPoint < max) f.actionPoint = int32_t(std::min<double>(f.actionPoint + n, max));
            req.markChanged();
        }
    } else if (step <= 0) {
        // Without regeneration the clock follows the present, so no past time is paid out if a
        // step is set later.
        f.lastResumeTime = now;
    }
    auto& account = req.session().account;
    const int64_t today = req.server().nowMs() / DAY_MS;
    // The index operator gives 0 for an account without the mark, so its first call also runs the
    // reset.
    if (account && account->dailyMarks["forest"] != today) {
        account->dailyMarks["forest"] = today;
        f.actionPointBuyCount = 0;
        f.lastResetTime = now;
        auto row = readRow<ExploreRow>(req, EXPLORE_SPACE, u.id);
        // Resets the count in all of the player's areas, not just the one asked for; onShowAll
        // picks its price by this count.
        for (auto& [id, area] : row->areas)
            if (area) area->showAllAmount = 0;
        putRow(req, EXPLORE_SPACE, u.id, row);
        req.markChanged();
    }
    return f;
}

int32_t vipLevelOf(const DUserInfo& u) { return u.topUpInfo ? u.topUpInfo->vipLevel : 0; }

// ------------------------------------------------------------------------------------------------ maps

std::vector<std::string> texts(const amf::Value& list) {
    // Anything that is not an array gives an empty list, and entries that are not strings are
    // dropped, so a malformed table cell means fewer events, not an error.
    std::vector<std::string> out;
    if (!list.isArray()) return out;
    for (const auto& v : list.asArray()->dense)
        if (v.isString()) out.emplace_back(v.asString());
    return out;
}

// A fresh map of the area: the start cell open, the events on other cells.
DUserExploreInfoPtr newMap(const ForestData& area, const std::string& seedText, int32_t serial) {
    auto map = std::make_shared<DUserExploreInfo>();
    map->forestId = area.id;
    // Guards against bad table values: a width of 0 becomes 1, and a start outside the grid is
    // moved to its edge, so the start cell exists.
    const int32_t w = std::max(area.areaWidth, 1), h = std::max(area.areaHeight, 1);
    const int32_t sx = std::clamp(area.startX, 0, w - 1), sy = std::clamp(area.startY, 0, h - 1);
    map->opens.push_back(forestCellKey(sx, sy));
    // The seed is the text's characters, and the serial then skips 7 draws per earlier map: serial
    // 3 skips 21. The same player, area and serial thus give the same sequence, while a new map
    // gets another part of it.
    std::seed_seq seed(seedText.begin(), seedText.end());
    std::mt19937 rng(seed);
    rng.discard(size_t(serial) * 7);
    std::vector<std::pair<int32_t, int32_t>> free;
    // Collects every cell but the start: a grid of 5 by 4 gives 19.
    for (int32_t x = 0; x < w; ++x)
        for (int32_t y = 0; y < h; ++y)
            if (x != sx || y != sy) free.emplace_back(x, y);
    // After the shuffle, taking the first free cell is already a random choice, which the placing
    // below relies on.
    std::shuffle(free.begin(), free.end(), rng);
    // Puts one event on a free cell and takes that cell off the list, so two events cannot share
    // one. The iterator must point into free and is invalid afterwards.
    auto place = [&](std::vector<std::pair<int32_t, int32_t>>::iterator at, int32_t type, const std::string& dataId,
                     const std::string& rewardId) {
        auto e = std::make_shared<DUserEventInfo>();
        e->type = type;
        e->dataId = dataId;
        e->rewardId = rewardId;
        map->events[forestCellKey(at->first, at->second)] = e;
        free.erase(at);
    };
    std::vector<std::string> stages = texts(area.normalInstanceEvents);
    // The exit goes first, while all cells are still free; placed later, it might find the distant
    // ones taken.
    if (!stages.empty() && !free.empty()) {
        // The farthest cell stands in when none lies far enough.
        auto far = std::find_if(free.begin(), free.end(), [&](const auto& c) {
            // Distance is counted in steps along the sides. From a start at 0,0 with an
            // exitDistance of 5, cell 2,3 will do and 2,2 will not.
            return std::abs(c.first - sx) + std::abs(c.second - sy) >= area.exitDistance;
        });
        if (far == free.end())
            far = std::max_element(free.begin(), free.end(), [&](const auto& a, const auto& b) {
                return std::abs(a.first - sx) + std::abs(a.second - sy) < std::abs(b.first - sx) + std::abs(b.second - sy);
            });
        place(far, EXIT, stages.back(), "");
        // Takes the guard's stage off the list so that the loop below does not place it again as a
        // common monster.
        stages.pop_back();
    }
    // When the cells run out, the remaining monsters are left out; treasures come last and get
    // what is still free.
    for (const auto& stage : stages)
        if (!free.empty()) place(free.begin(), MONSTER, stage, "");
    auto table = ForestContainer::instance();
    for (const auto& setId : texts(area.rewardEvents)) {
        if (free.empty()) break;
        auto set = table->readForestRewardData(setId);
        auto drops = set ? set->randomDropList() : std::vector<RewardDataPtr>{};
        // The prize is drawn now and stored with the event, so exploring the cell later pays this
        // one and does not draw again. A set without drops leaves it empty.
        const std::string prize = drops.empty() ? std::string() : drops[rng() % drops.size()]->id;
        place(free.begin(), TREASURE, setId, prize);
    }
    return map;
}

// The area is null for an unknown id, and the map is null until the area is entered. The map is
// the same object that the row holds, so changes made through it are saved by writing the row.
struct AreaState {
    ForestDataPtr area;
    std::shared_ptr<ExploreRow> row;
    DUserExploreInfoPtr map;
};

// Only reads: a missing map is left null for the caller, to refuse or to make one.
AreaState areaOf(ZoneRequest& req, const DUserInfo& u, const std::string& forestId) {
    AreaState s;
    s.area = ForestContainer::instance()->readForestData(forestId);
    s.row = readRow<ExploreRow>(req, EXPLORE_SPACE, u.id);
    if (s.area) {
        auto it = s.row->areas.find(s.area->id);
        if (it != s.row->areas.end()) s.map = it->second;
    }
    return s;
}

// Makes and saves the area's next map, replacing the old one. The caller must have checked s.area.
// The serial is the player's count over all areas: the first map uses 0 and leaves maps at 1.
DUserExploreInfoPtr remake(ZoneRequest& req, const DUserInfo& u, AreaState& s) {
    s.map = newMap(*s.area, u.id + "/" + s.area->id, s.row->maps++);
    s.row->areas[s.area->id] = s.map;
    putRow(req, EXPLORE_SPACE, u.id, s.row);
    return s.map;
}

bool isOpen(const DUserExploreInfo& m, int32_t x, int32_t y) {
    return std::find(m.opens.begin(), m.opens.end(), forestCellKey(x, y)) != m.opens.end();
}

// The upper bounds are exclusive: with a width of 5, x runs from 0 to 4.
bool inside(const ForestData& a, int32_t x, int32_t y) { return x >= 0 && y >= 0 && x < a.areaWidth && y < a.areaHeight; }

// A closed cell counts when one of its four side neighbours is open; diagonals do not. With only
// 0,0 open, 1,0 and 0,1 can be explored but 1,1 cannot.
bool explorable(const ForestData& a, const DUserExploreInfo& m, int32_t x, int32_t y) {
    if (!inside(a, x, y) || isOpen(m, x, y)) return false;
    return isOpen(m, x - 1, y) || isOpen(m, x + 1, y) || isOpen(m, x, y - 1) || isOpen(m, x, y + 1);
}

// The result is the map's own event, so setting its pass flag changes the map.
DUserEventInfoPtr eventAt(const DUserExploreInfo& m, int32_t x, int32_t y) {
    auto it = m.events.find(forestCellKey(x, y));
    return it == m.events.end() ? nullptr : it->second;
}

// Can be repeated without harm: the cell is listed once, and its event, if it has one, is marked
// passed.
void openCell(DUserExploreInfo& m, int32_t x, int32_t y) {
    if (!isOpen(m, x, y)) m.opens.push_back(forestCellKey(x, y));
    if (auto e = eventAt(m, x, y)) e->pass = true;
}

// ------------------------------------------------------------------------------------------------ bosses

// Every boss monster's place in the stage with its full hit points.
std::map<std::string, double> bossHpOf(const std::string& stageId) {
    // Stays empty for an unknown stage. The keys are the monsters' places, the same keys that
    // monsterHps and the fight's start points use.
    std::map<std::string, double> out;
    auto stage = ForestContainer::instance()->readForestInstanceData(stageId);
    if (!stage) return out;
    for (const auto& [key, design] : stage->readAllMonsters())
        if (design && design->isBoss)
            if (auto m = design->createMonster()) out[key] = m->readTotalAttribute(Constant::PROP_HP_MAX);
    return out;
}

// Two different clocks: a beaten boss lasts for the reward time after its kill, a living one for
// the escape time after its creation. With an escape time of 3600 it is gone once more than
// 3,600,000 ms have passed.
bool timedOut(const DForestBossInfo& b, double now) {
    const auto& o = options();
    if (b.killTime > 0) return now - b.killTime > double(o ? o->bossRewardReceiveTime : 0) * 1000;
    return now - b.createTime > double(o ? o->bossEscapeTime : 0) * 1000;
}

bool hasHit(const DForestBossInfo& b, const std::string& userId) {
    return std::any_of(b.damageList.begin(), b.damageList.end(), [&](const auto& d) { return d && d->userId == userId; });
}

// The boss as that player is told of it: his own reward status.
DForestBossInfoPtr viewOf(const BossRow& row, const std::string& userId) {
    // Works on a copy, so one player's status does not get into the shared row.
    auto copy = std::make_shared<DForestBossInfo>(*row.info);
    copy->bonusStatus = 0;
    // Status 0 means nothing to claim, 1 ready and 2 taken. The finder is entitled even without a
    // hit; anyone else needs an entry in the damage list.
    if (copy->killTime > 0 && (copy->ownerId == userId || hasHit(*copy, userId)))
        copy->bonusStatus = std::find(row.claimed.begin(), row.claimed.end(), userId) != row.claimed.end() ? 2 : 1;
    return copy;
}

// The boss of a call: the hero of the stage's first boss monster, and the hit points of all its boss monsters now,
// each taken to the nearest whole number as the boss view counts them.
void fillCallBoss(DSocietyForestBossInfo& call, const DForestBossInfo& b) {
    // Both sums start from 0, so the function can be run again on a call that was filled before.
    call.curHp = call.maxHp = 0;
    auto stage = ForestContainer::instance()->readForestInstanceData(b.instanceId);
    if (!stage) return;
    bool first = true;
    for (const auto& [key, design] : stage->readAllMonsters()) {
        auto m = design && design->isBoss ? design->createMonster() : nullptr;
        if (!m) continue;
        // The first boss monster gives the call its hero, level and stars; the later ones just add
        // their hit points.
        if (first) {
            call.bossDataId = design->heroDataId;
            call.bossLevel = design->level;
            call.bossStar = design->star;
            call.bossStrenghten = design->strenghten;
            first = false;
        }
        const double max = m->readTotalAttribute(Constant::PROP_HP_MAX);
        auto left = b.monsterHps.find(key);
        // A monster without a number in the boss's record counts with its full hit points.
        const double cur = left != b.monsterHps.end() && left->second.isNumber() ? left->second.toNumber() : max;
        // Each monster is rounded before it is added: two with 10.4 left give 20, not 21.
        call.curHp += std::floor(cur + 0.5);
        call.maxHp += std::floor(max + 0.5);
    }
}

// The bosses the player may see: his own finds, those he fought, and those his guild was asked to help with.
std::vector<std::shared_ptr<BossRow>> visibleBosses(ZoneRequest& req, const DUserInfo& u) {
    std::vector<std::shared_ptr<BossRow>> out;
    auto& store = req.server().store();
    const std::string guild = guildIdOfMember(req.server(), u.id);
    const double now = double(req.server().nowMs());
    // Decodes every stored boss on each call, and passes over timed-out rows without removing
    // them. The rows returned are copies.
    for (const auto& id : store.stateKeys(BOSS_SPACE)) {
        auto row = readRow<BossRow>(req, BOSS_SPACE, id);
        if (!row->info || timedOut(*row->info, now)) continue;
        const auto& b = *row->info;
        const bool mine = b.ownerId == u.id || hasHit(b, u.id);
        // Compares the guilds as they are now, so a finder who changes guild takes his call along.
        // The lookup runs only for bosses with a call.
        const bool helped = b.isGuildHelped && !guild.empty() && guildIdOfMember(req.server(), b.ownerId) == guild;
        if (mine || helped) out.push_back(row);
    }
    return out;
}

// Timed-out bosses are already filtered out, and beaten ones do not count, so either leaves room
// for a new find.
bool ownsLivingBoss(ZoneRequest& req, const DUserInfo& u, const std::string& forestId) {
    for (const auto& row : visibleBosses(req, u))
        if (row->info->ownerId == u.id && row->info->forestId == forestId && row->info->killTime <= 0) return true;
    return false;
}

// A boss of the area's bracket for the finder, revealed by the area's chance; none when the draw misses.
DForestBossInfoPtr maybeRevealBoss(ZoneRequest& req, const DUserInfo& u, const ForestData& area) {
    // A finder has at most one living boss per area; while it lives, no draw is made.
    if (area.bossProb <= 0 || ownsLivingBoss(req, u, area.id)) return nullptr;
    std::mt19937 rng(uint32_t(req.server().nowMs()) ^ uint32_t(std::hash<std::string>{}(u.id)));
    // The draw lies from 0 up to but not including 1, so a bossProb of 0.25 hits for values below
    // 0.25, and one of 1 hits every time.
    if (std::uniform_real_distribution<double>(0, 1)(rng) >= area.bossProb) return nullptr;
    // The finder's level picks the bracket, and the boss is then drawn from that bracket's list.
    auto bracket = area.readBossLevel(u.level);
    if (!bracket || !bracket->bossDatas) return nullptr;
    auto pick = bracket->bossDatas->random(1);
    if (!pick || pick->empty() || !pick->front().isTyped()) return nullptr;
    auto design = std::dynamic_pointer_cast<ForestBossData>(pick->front().asTyped());
    // The stage must be in the table, or the boss would be revealed but could not be fought.
    if (!design || !ForestContainer::instance()->readForestInstanceData(design->instanceId)) return nullptr;
    auto row = std::make_shared<BossRow>();
    row->info = std::make_shared<DForestBossInfo>();
    auto& b = *row->info;
    b.id = GUID::createGUID();
    b.ownerId = u.id;
    // Kept because onClaim looks up the rewards by this level; the finder may have risen into
    // another bracket by then.
    b.ownerLevel = u.level;
    b.ownerName = u.name;
    b.forestId = area.id;
    b.instanceId = design->instanceId;
    b.createTime = double(req.server().nowMs());
    for (const auto& [key, hp] : bossHpOf(design->instanceId)) b.monsterHps[key] = amf::Value(hp);
    // The boss is saved here, so callers need to save only their own map row.
    putRow(req, BOSS_SPACE, b.id, row);
    return viewOf(*row, u.id);
}

// ------------------------------------------------------------------------------------------------ handlers

void onEnter(ZoneRequest& req) {
    auto msg = req.as<CForestEnterRequest>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(Code::FAIL, "no enter");
    AreaState s = areaOf(req, *u, msg->forestId);
    if (!s.area) return req.refuse(Code::FAIL_DATA_NOT_EXIST, "no such area");
    if (u->level < s.area->limitUserLevel) return req.refuse(Code::FAIL_CAN_NOT_EXPLORE, "below the area's level");
    // Called for its effect: it makes the player's world-map state if needed and brings points and
    // daily counts up to date.
    forestOf(req, *u);
    // The map is made on the first visit; later visits get the stored one with its opened cells.
    if (!s.map) remake(req, *u, s);
    auto answer = std::make_shared<SForestEnterResponse>();
    answer->forestId = s.area->id;
    answer->exploreInfo = s.map;
    // At most one row should match, since maybeRevealBoss makes no second boss while the finder's
    // own lives in the area.
    for (const auto& row : visibleBosses(req, *u))
        if (row->info->ownerId == u->id && row->info->forestId == s.area->id && row->info->killTime <= 0)
            answer->bossInfo = viewOf(*row, u->id);
    req.reply(answer);
}

// Gives zeros for a player without world-map state. Both ways into resetAnswer run forestOf first,
// so there the points are current.
template <class Reply>
void fillPlayer(Reply& r, const DUserInfo& u) {
    r.currActionPoint = u.forestInfo ? u.forestInfo->actionPoint : 0;
    r.currActionPointBuyCount = u.forestInfo ? u.forestInfo->actionPointBuyCount : 0;
    r.currCash = u.cash;
    r.lastResumeTime = u.forestInfo ? u.forestInfo->lastResumeTime : 0;
    r.exploreTotalTimes = u.forestInfo ? u.forestInfo->exploreTotalAmount : 0;
}

// The area must be known, but a map need not exist: remake makes and saves the new one either way.
std::shared_ptr<SForestResetResponse> resetAnswer(ZoneRequest& req, DUserInfo& u, AreaState& s) {
    auto answer = std::make_shared<SForestResetResponse>();
    answer->code = SForestResetResponse::SUCCESS;
    answer->forestId = s.area->id;
    answer->exploreInfo = remake(req, u, s);
    fillPlayer(*answer, u);
    return answer;
}

void onExplore(ZoneRequest& req) {
    auto msg = req.as<CForestExploreRequest>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(Code::FAIL, "no exploration");
    AreaState s = areaOf(req, *u, msg->forestId);
    // The map must come from an earlier enter or reset; exploring does not make one.
    if (!s.area || !s.map) return req.refuse(Code::FAIL_DATA_NOT_EXIST, "the area was not entered");
    const int32_t x = msg->x, y = msg->y;
    if (!inside(*s.area, x, y)) return req.refuse(Code::FAIL_CAN_NOT_EXPLORE, "a cell outside the grid");
    auto event = eventAt(*s.map, x, y);
    // The passed exit portal leads to a new map.
    if (event && event->type == EXIT && event->pass) {
        // Leaving through the portal takes no action points: this branch returns before the cost
        // is checked.
        forestOf(req, *u);
        req.reply(resetAnswer(req, *u, s));
        req.markChanged();
        return;
    }
    if (!explorable(*s.area, *s.map, x, y)) return req.refuse(Code::FAIL_CAN_NOT_EXPLORE, "the cell cannot be explored");
    auto& f = forestOf(req, *u);
    if (f.actionPoint < s.area->costActionPoint)
        return req.refuse(Code::FAIL_ACTION_POINT_NOT_ENOUGH, "not enough action points");
    // Paid for fight cells too, where the exploration merely finds the fight; onCellStart takes no
    // points of its own.
    f.actionPoint -= s.area->costActionPoint;
    f.exploreTotalAmount += 1;
    raiseTask(req, BonusContainer::BONUS_TYPE_DISCOVERY);
    auto answer = std::make_shared<SForestExploreResponse>();
    answer->forestId = s.area->id;
    answer->x = x;
    answer->y = y;
    // An event already passed is reported as nothing, so it is not paid or fought again.
    answer->eventType = event && !event->pass ? event->type : NOTHING;
    answer->rewards.emplace();
    auto table = ForestContainer::instance();
    if (answer->eventType == MONSTER || answer->eventType == EXIT) {
        // A fight cell stays closed here and only its stage is told. settleCell opens it after a
        // win, so until then it cannot lead on to its neighbours.
        answer->instanceId = event->dataId;
    } else {
        if (answer->eventType == TREASURE) {
            auto set = table->readForestRewardData(event->dataId);
            // The stored rewardId picks the prize that newMap drew for this cell.
            if (auto drop = set ? set->readRandomDrop(event->rewardId) : nullptr)
                if (auto g = grantDesignReward(req, *drop, "FOREST_EXPLORE")) answer->rewards->push_back(g);
        } else if (auto blank = table->readForestRewardData(s.area->blankRewardId); blank && blank->dropList) {
            // A cell without an event gives every entry of the area's blank set, not one drawn
            // from it.
            for (const auto& r : *blank->dropList)
                if (r)
                    if (auto g = grantDesignReward(req, *r, "FOREST_EXPLORE")) answer->rewards->push_back(g);
        }
        openCell(*s.map, x, y);
        answer->opened = true;
        answer->boss = maybeRevealBoss(req, *u, *s.area);
    }
    putRow(req, EXPLORE_SPACE, u->id, s.row);
    answer->currActionPoint = f.actionPoint;
    answer->currActionPointBuyCount = f.actionPointBuyCount;
    // Read after the grants, so a reward paid in cash is already included.
    answer->currCash = u->cash;
    answer->lastResumeTime = f.lastResumeTime;
    answer->exploreTotalTimes = f.exploreTotalAmount;
    req.markChanged();
    req.reply(answer);
}

// ------------------------------------------------------------------------------------------------ cell fights

struct CellFight {
    std::string forestId;
    int32_t x = 0, y = 0;
    // Taken when the fight starts, so the exp goes to these heroes even if the formation changes
    // before the end.
    std::vector<std::string> heroIds;
    void fields(amf::Fields& f) {
        f("forestId", forestId);
        f("x", x);
        f("y", y);
        f("heroIds", heroIds);
    }
};
using CellLedger = SettlementLedger<CellFight, SForestInstanceFightFinish>;
// Start and finish share this ledger name; a fight started under one name would not be found under
// another.
CellLedger& cellLedger(ZoneRequest& req) { return CellLedger::of(req.server(), "forest.settlement"); }

// The unpassed fight event of an explorable cell; none otherwise.
DUserEventInfoPtr fightAt(const AreaState& s, int32_t x, int32_t y) {
    if (!s.area || !s.map || !explorable(*s.area, *s.map, x, y)) return nullptr;
    auto e = eventAt(*s.map, x, y);
    return e && !e->pass && (e->type == MONSTER || e->type == EXIT) ? e : nullptr;
}

void onCellStart(ZoneRequest& req) {
    auto msg = req.as<CForestInstanceRewardRequest>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(Code::FAIL, "no fight");
    AreaState s = areaOf(req, *u, msg->forestId);
    auto e = fightAt(s, msg->x, msg->y);
    auto stage = e ? ForestContainer::instance()->readForestInstanceData(e->dataId) : nullptr;
    // One test covers all failures: an unknown area, a cell out of reach, a passed or other event,
    // and a stage missing from the table.
    if (!stage) return req.refuse(Code::FAIL_INSTANCE_NOT_EXIST, "no fight on that cell");
    auto answer = std::make_shared<SForestInstanceRewardResponse>();
    answer->forestId = s.area->id;
    answer->instanceId = e->dataId;
    // The fight keeps the cell's coordinates, not the event, because settleCell reads the map from
    // the store again.
    answer->guid = cellLedger(req).start(u->id, FightStage{e->dataId, stage},
                                         CellFight{s.area->id, msg->x, msg->y, formationHeroIds(*u, FORMATION)});
    // Brings the points up to date for the reply; none are taken.
    answer->currActionPoint = forestOf(req, *u).actionPoint;
    req.reply(answer);
}

// A won cell: a monster's opens, the guard's passes the portal; the stage's rewards are granted once.
std::shared_ptr<SForestInstanceFightFinish> settleCell(ZoneRequest& req, DUserInfo& u, const CellFight& fight, bool win,
                                                       bool vip) {
    auto answer = std::make_shared<SForestInstanceFightFinish>();
    answer->forestId = fight.forestId;
    answer->x = fight.x;
    answer->y = fight.y;
    answer->isVip = vip;
    AreaState s = areaOf(req, u, fight.forestId);
    auto e = s.map ? eventAt(*s.map, fight.x, fight.y) : nullptr;
    // Set from the event whatever the outcome, so a lost guard fight is also reported as one at
    // the exit.
    answer->isExit = e && e->type == EXIT;
    answer->instRewards.emplace();
    auto& f = forestOf(req, u);
    // The pass test makes the payment single: if two fights were started on one cell, the second
    // to settle finds the event passed and grants nothing.
    if (win && e && !e->pass) {
        answer->bWin = true;
        if (answer->isExit) {
            e->pass = true;
        } else {
            openCell(*s.map, fight.x, fight.y);
            answer->opened = true;
            // Only an opened monster cell can reveal a boss; beating the guard makes no draw.
            answer->bossInfo = maybeRevealBoss(req, u, *s.area);
        }
        if (auto stage = ForestContainer::instance()->readForestInstanceData(e->dataId))
            for (const auto& r : stage->rewardList)
                if (r)
                    if (auto g = grantDesignReward(req, *r, "FOREST_EXPLORE", fight.heroIds)) answer->instRewards->push_back(g);
        putRow(req, EXPLORE_SPACE, u.id, s.row);
        req.markChanged();
    }
    answer->exploreTotalTimes = f.exploreTotalAmount;
    answer->currActionPoint = f.actionPoint;
    return answer;
}

void onCellFinish(ZoneRequest& req) {
    auto msg = req.as<CForestInstanceFightFinish>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(Code::FAIL, "no finish");
    // The finish has two routes: the skip is decided here at once, while a real fight goes to the
    // ledger and is settled from its outcome.
    if (msg->isVip) {
        // The privileged skip of a monster: no battle, the privilege decides.
        auto vip = VipContainer::instance()->readVipPrivilegeData(vipLevelOf(*u));
        AreaState s = areaOf(req, *u, msg->forestId);
        auto e = fightAt(s, msg->x, msg->y);
        if (!vip || !vip->forestMopupMonster) return req.refuse(Code::FAIL, "no skip privilege");
        // The guard cannot be skipped, so the portal has to be won in a real fight.
        if (!e || e->type != MONSTER) return req.refuse(Code::FAIL_INSTANCE_NOT_EXIST, "no monster on that cell");
        // No fight was started, so the heroes are those of the formation now. A found event proves
        // that the area exists.
        req.reply(settleCell(req, *u, CellFight{s.area->id, msg->x, msg->y, formationHeroIds(*u, FORMATION)}, true, true));
        return;
    }
    // A missing guid becomes an empty text. The first callback turns the ledger's reason into the
    // group's refusal, the second settles the cell.
    cellLedger(req).finish(
        req, u->id, msg->guid.value_or(""), [&](const std::string& why) { req.refuse(Code::FAIL_INSTANCE_NOT_FINISH, why); },
        [&](const CellFight& fight, const FightOutcome& outcome) { return settleCell(req, *u, fight, outcome.win, false); });
}

// ------------------------------------------------------------------------------------------------ maps and buys

void onReset(ZoneRequest& req) {
    auto msg = req.as<CForestResetRequest>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(Code::FAIL, "no reset");
    AreaState s = areaOf(req, *u, msg->forestId);
    if (!s.area) return req.refuse(Code::FAIL_DATA_NOT_EXIST, "no such area");
    // Must come before resetAnswer, whose reply reads the points and counts from the player's
    // world-map state.
    forestOf(req, *u);
    req.reply(resetAnswer(req, *u, s));
    req.markChanged();
}

void onBuy(ZoneRequest& req) {
    auto u = req.user();
    if (!u) return req.refuse(Code::FAIL, "no player");
    // Runs the daily reset first, so the limit below is compared with today's purchases, not with
    // yesterday's.
    auto& f = forestOf(req, *u);
    const auto& o = options();
    if (!o || f.actionPointBuyCount >= o->actionPointBuyCount)
        return req.refuse(Code::FAIL_ACTION_POINT_BUY_COUNT_LIMIT, "no purchase left today");
    // The price follows from the purchases already made today, so it must be read before the count
    // goes up.
    const int32_t price = ForestContainer::instance()->readActionPointBuyCash(f.actionPointBuyCount);
    if (!req.charge(Currency::Cash, price, "FOREST_BUY")) return req.refuse(Code::FAIL_CASH_NOT_ENOUGH, "not enough cash");
    // The sum is made in 64 bits and capped at MAX_ACTION_POINT, not at the regeneration maximum;
    // bought points can therefore stand above that maximum, and forestOf leaves them there.
    f.actionPoint = int32_t(std::min<int64_t>(int64_t{f.actionPoint} + o->actionPointBuyAmount, UserForest::MAX_ACTION_POINT));
    f.actionPointBuyCount += 1;
    auto answer = std::make_shared<SForestActionPointBuyResponse>();
    answer->actionPoint = f.actionPoint;
    answer->actionPointBuyCount = f.actionPointBuyCount;
    answer->currCash = u->cash;
    req.markChanged();
    req.reply(answer);
}

void onShowAll(ZoneRequest& req) {
    auto msg = req.as<CForestShowAllEventRequest>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(Code::FAIL, "no reveal");
    AreaState s = areaOf(req, *u, msg->forestId);
    // A map also proves that the area exists, because areaOf looks for one only after finding the
    // area.
    if (!s.map) return req.refuse(Code::FAIL_DATA_NOT_EXIST, "the area was not entered");
    auto vip = VipContainer::instance()->readVipPrivilegeData(vipLevelOf(*u));
    if (!vip || !vip->forestShowAllEventEnable) return req.refuse(Code::FAIL, "no reveal privilege");
    forestOf(req, *u);
    auto answer = std::make_shared<SForestShowAllEventResponse>();
    answer->forestId = s.area->id;
    // The price is looked up by the reveals already counted on this map; without options the price
    // list is empty.
    const int32_t price = ForestContainer::priceAt(options() ? options()->showAllCostCash : std::vector<int32_t>{},
                                                   s.map->showAllAmount);
    // The tests run in order, so cash is taken only for a map not yet revealed and with a price
    // above 0. Otherwise the reply goes out without the success flag, still carrying the player's
    // cash.
    if (!s.map->showAll && price > 0 && req.charge(Currency::Cash, price, "FOREST_EXPLORE")) {
        s.map->showAll = true;
        s.map->showAllAmount += 1;
        answer->success = true;
        putRow(req, EXPLORE_SPACE, u->id, s.row);
        req.markChanged();
    }
    answer->cash = u->cash;
    req.reply(answer);
}

// ------------------------------------------------------------------------------------------------ boss fights

struct BossFight {
    // Only the id is kept, since other players may change the boss during the fight; settleBoss
    // reads the row as it stands at the end.
    std::string bossId;
    std::vector<std::string> heroIds;
    void fields(amf::Fields& f) {
        f("bossId", bossId);
        f("heroIds", heroIds);
    }
};
using BossLedger = SettlementLedger<BossFight, SForestBossFightFinish>;
BossLedger& bossLedger(ZoneRequest& req) { return BossLedger::of(req.server(), "forest.boss.settlement"); }

// The boss row of that id, refused with the player's code when it is gone or beaten.
std::shared_ptr<BossRow> livingBoss(ZoneRequest& req, const std::string& id) {
    const std::vector<uint8_t>* bytes = req.server().store().state(BOSS_SPACE, id);
    // A missing key is tested first, because readRow would answer it with an empty row.
    auto row = bytes ? readRow<BossRow>(req, BOSS_SPACE, id) : nullptr;
    // Comes before the beaten test, so a beaten boss past its reward time is reported as gone. On
    // null the refusal is already sent, and the caller just returns.
    if (!row || !row->info || timedOut(*row->info, double(req.server().nowMs()))) {
        req.refuse(Code::FAIL_BOSS_NOT_EXIST, "the boss is gone");
        return nullptr;
    }
    if (row->info->killTime > 0) {
        req.refuse(Code::FAIL_BOSS_FINISH, "the boss is beaten");
        return nullptr;
    }
    return row;
}

void onBossStart(ZoneRequest& req) {
    auto msg = req.as<CForestBossRewardRequest>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(Code::FAIL, "no boss fight");
    auto row = livingBoss(req, msg->bossId);
    if (!row) return;
    auto area = ForestContainer::instance()->readForestData(row->info->forestId);
    auto& f = forestOf(req, *u);
    const int32_t cost = area ? area->bossActionPoint : 0;
    if (f.actionPoint < cost) return req.refuse(Code::FAIL_ACTION_POINT_NOT_ENOUGH, "not enough action points");
    // The points are spent at the start and not given back after a loss. If the area has left the
    // table, the fight costs nothing.
    f.actionPoint -= cost;
    auto answer = std::make_shared<SForestBossRewardResponse>();
    answer->bossInfo = viewOf(*row, u->id);
    answer->instanceId = row->info->instanceId;
    answer->monsterHps = row->info->monsterHps;
    // The boss monsters start with the hit points earlier fights left them, as the reply hands them out.
    FightStage stage{row->info->instanceId, ForestContainer::instance()->readForestInstanceData(row->info->instanceId)};
    // These are the hit points of this moment. Two players can start from the same numbers;
    // settleBoss sorts out who took what.
    for (const auto& [key, v] : row->info->monsterHps)
        if (v.isNumber()) stage.startHp[key] = v.toNumber();
    stage.formation = formationHeroIds(*u, BOSS_FORMATION);
    answer->guid = bossLedger(req).start(u->id, stage, BossFight{row->info->id, formationHeroIds(*u, BOSS_FORMATION)});
    answer->currActionPoint = f.actionPoint;
    req.markChanged();
    req.reply(answer);
}

// The player's one entry of the boss's damage list, made at his first damage.
DForestBossDamageInfo& damageEntryOf(DForestBossInfo& b, const DUserInfo& u) {
    // The entries are held by pointer, so the returned reference stays good when the list grows.
    // Name and icon stay as they were at the player's first damage.
    auto entry = std::find_if(b.damageList.begin(), b.damageList.end(), [&](const auto& d) { return d && d->userId == u.id; });
    if (entry != b.damageList.end()) return **entry;
    auto d = std::make_shared<DForestBossDamageInfo>();
    d->userId = u.id;
    d->name = u.name;
    // The icon is the player's first hero, or empty if he has none.
    d->userIcon = !u.allHeroes.empty() && u.allHeroes.front() ? u.allHeroes.front()->dataId : "";
    b.damageList.push_back(d);
    return *d;
}

// The fight's damage joins the player's one entry of the boss's list; a win takes what hp was left.
std::shared_ptr<SForestBossFightFinish> settleBoss(ZoneRequest& req, DUserInfo& u, const BossFight& fight,
                                                   const FightOutcome& outcome) {
    auto answer = std::make_shared<SForestBossFightFinish>();
    answer->instRewards.emplace();
    auto row = readRow<BossRow>(req, BOSS_SPACE, fight.bossId);
    const double now = double(req.server().nowMs());
    // If the boss was beaten or timed out during the fight, this part is skipped: the reply has no
    // win and no rewards, just the player's money and points.
    if (row->info && row->info->killTime <= 0 && !timedOut(*row->info, now)) {
        auto& b = *row->info;
        double left = 0;
        // Sums what is left in the shared row, with a negative value counted as 0: 300, 0 and -5
        // give 300.
        for (const auto& [key, v] : b.monsterHps) left += std::max(0.0, v.toNumber());
        if (outcome.win && left > 0) {
            // Credits the winner with what the row still held, not with the damage of his own
            // fight: if 600 of 1000 were left, he gets 600.
            damageEntryOf(b, u).damage += left;
            for (auto& [key, v] : b.monsterHps) v = amf::Value(0.0);
            // This one value ends the boss's life: it stops new fights, opens the claim and starts
            // the reward time in timedOut.
            b.killTime = now;
            raiseCarnival(req, SevenDayCrazyData::MYSTERY_ADDRESS_KILLBOSS);
            b.killerId = u.id;
            b.killerName = u.name;
            answer->bWin = true;
            // The stage's rewards go to the killer at once; those of finder, helpers and top
            // hitter are collected separately through onClaim.
            if (auto stage = ForestContainer::instance()->readForestInstanceData(b.instanceId))
                for (const auto& r : stage->rewardList)
                    if (r)
                        if (auto g = grantDesignReward(req, *r, "FOREST_BOSS", fight.heroIds)) answer->instRewards->push_back(g);
        } else if (!outcome.win) {
            // Credits the amount this call returns, and only if it is above 0. A fight without
            // damage makes no entry, and so gives no claim on the helpers' reward.
            if (const double taken = takeLostFightDamage(b.monsterHps, outcome.damages); taken > 0)
                damageEntryOf(b, u).damage += taken;
        }
        putRow(req, BOSS_SPACE, b.id, row);
        answer->forestId = b.forestId;
        answer->instanceId = b.instanceId;
        answer->bossInfo = viewOf(*row, u.id);
    }
    auto& f = forestOf(req, u);
    answer->currMoney = u.money;
    answer->currActionPoint = f.actionPoint;
    req.markChanged();
    return answer;
}

void onBossFinish(ZoneRequest& req) {
    auto msg = req.as<CForestBossFightFinish>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(Code::FAIL, "no finish");
    // Works like the finish of a cell fight: the ledger either calls the refusal with its reason
    // or hands the stored fight and its outcome to settleBoss.
    bossLedger(req).finish(
        req, u->id, msg->guid.value_or(""), [&](const std::string& why) { req.refuse(Code::FAIL_INSTANCE_NOT_FINISH, why); },
        [&](const BossFight& fight, const FightOutcome& outcome) { return settleBoss(req, *u, fight, outcome); });
}

void onBossRefresh(ZoneRequest& req) {
    auto msg = req.as<CForestRefreshBossRequest>();
    auto u = req.user();
    auto answer = std::make_shared<SForestRefreshBossResponse>();
    // The request's mark is sent back unchanged, or 0 without a request.
    answer->mark = msg ? msg->mark : 0;
    if (u)
        for (const auto& row : visibleBosses(req, *u)) answer->forestBosses.push_back(viewOf(*row, u->id));
    // The boss refresh waits for its own reply alone: it is answered even without a player.
    req.reply(answer);
}

void onGuildHelp(ZoneRequest& req) {
    auto msg = req.as<CForestGuildHelpBossRequest>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(Code::FAIL, "no help");
    const std::string guild = guildIdOfMember(req.server(), u->id);
    if (guild.empty()) return req.refuse(Code::FAIL_SOCIETY_NOT_EXIST, "no guild");
    auto row = livingBoss(req, msg->bossId);
    if (!row) return;
    // Only the finder can call the guild, and only once per boss; the flag set below is also what
    // lets visibleBosses show the boss to his mates.
    if (row->info->ownerId != u->id) return req.refuse(Code::FAIL, "not the finder");
    if (row->info->isGuildHelped) return req.refuse(Code::FAIL_BOSS_HELP_AMOUNT_LIMIT, "help asked already");
    row->info->isGuildHelped = true;
    row->call = std::make_shared<DSocietyForestBossInfo>();
    row->call->sendTime = double(req.server().nowMs());
    row->call->senderId = u->id;
    row->call->senderName = u->name;
    row->call->bossId = row->info->id;
    // Records the hit points at the time of the call, for the push below; guildBossCalls fills
    // them in again on each read.
    fillCallBoss(*row->call, *row->info);
    // Saved before the reply and the push, so a mate who reacts at once finds the call in the
    // store.
    putRow(req, BOSS_SPACE, row->info->id, row);
    auto answer = std::make_shared<SForestGuildHelpBossResponse>();
    answer->bossId = row->info->id;
    req.reply(answer);
    // The mates online see the call on their board at once; the others read it with their next guild data.
    auto push = std::make_shared<SSendSocietyForestBossMessage>();
    push->bossInfo = row->call;
    pushToGuild(req, guild, push, u->id);
}

void onClaim(ZoneRequest& req) {
    auto msg = req.as<CForestReciveBossBonusRequest>();
    auto u = req.user();
    if (!msg || !u) return req.refuse(Code::FAIL, "no claim");
    // livingBoss cannot be used here: it refuses beaten bosses, and those are the ones that can be
    // claimed.
    const std::vector<uint8_t>* bytes = req.server().store().state(BOSS_SPACE, msg->bossId);
    auto row = bytes ? readRow<BossRow>(req, BOSS_SPACE, msg->bossId) : nullptr;
    if (!row || !row->info || timedOut(*row->info, double(req.server().nowMs())))
        return req.refuse(Code::FAIL_BOSS_NOT_EXIST, "the boss is gone");
    const auto& b = *row->info;
    if (b.killTime <= 0) return req.refuse(Code::FAIL_BOSS_NOT_FINISH, "the boss lives");
    // Refuses both status 0, a player without a share in the boss, and status 2, one who has
    // already taken his rewards.
    if (viewOf(*row, u->id)->bonusStatus != 1) return req.refuse(Code::FAIL_ACTION_REWARD_RECEIVED, "nothing to claim");
    auto area = ForestContainer::instance()->readForestData(b.forestId);
    // Uses the finder's level at the time of the find, so every claimer gets the rewards of the
    // bracket the boss came from.
    auto design = area ? area->readBossData(b.ownerLevel, b.instanceId) : nullptr;
    auto answer = std::make_shared<SForestReciveBossBonusResponse>();
    answer->bossId = b.id;
    answer->rewards.emplace();
    if (design) {
        // The sets that apply to the claimer, as the reward list shows them.
        std::optional<std::string> top;
        double best = 0;
        // The strict comparison gives a tie to the earlier entry: with 500, 800 and 800 the second
        // is top. If nobody has damage above 0, there is no top.
        for (const auto& d : b.damageList)
            if (d && d->damage > best) best = d->damage, top = d->userId;
        std::vector<std::string> sets;
        // The sets add up: a finder who also fought and did the most damage gets all three.
        if (b.ownerId == u->id) sets.push_back(design->discoverRewardId);
        if (hasHit(b, u->id)) sets.push_back(design->attenderRewardId);
        if (top == u->id) sets.push_back(design->damageToperRewardId);
        auto table = ForestContainer::instance();
        for (const auto& id : sets) {
            auto set = table->readForestRewardData(id);
            if (!set) continue;
            std::vector<RewardDataPtr> rewards;
            // A fixed list is given whole; without one, the first entry of the random drops is
            // given.
            if (set->dropList && !set->dropList->empty()) rewards = *set->dropList;
            else if (auto drops = set->randomDropList(); !drops.empty()) rewards.push_back(drops.front());
            for (const auto& r : rewards)
                if (r)
                    if (auto g = grantDesignReward(req, *r, "FOREST_BOSS")) answer->rewards->push_back(g);
        }
    }
    // This name turns the status into 2, which is what stops a second claim once the row is saved.
    row->claimed.push_back(u->id);
    putRow(req, BOSS_SPACE, b.id, row);
    req.markChanged();
    req.reply(answer);
}

}  // namespace

// Lists the calls of bosses still alive whose finder is in the guild now, so a call follows its
// finder when he changes guild. An empty guild id gives an empty list.
std::vector<DSocietyForestBossInfoPtr> guildBossCalls(ZoneServer& server, const std::string& guildId) {
    std::vector<DSocietyForestBossInfoPtr> out;
    if (guildId.empty()) return out;
    const double now = double(server.nowMs());
    for (const auto& id : server.store().stateKeys(BOSS_SPACE)) {
        auto row = readRow<BossRow>(server, BOSS_SPACE, id);
        if (!row->info || !row->call || row->info->killTime > 0 || timedOut(*row->info, now)) continue;
        if (guildIdOfMember(server, row->info->ownerId) != guildId) continue;
        // Refreshes the hit points on a copy, and nothing is written back to the store.
        auto call = std::make_shared<DSocietyForestBossInfo>(*row->call);
        fillCallBoss(*call, *row->info);
        out.push_back(call);
    }
    // Oldest call first; calls sent at the same moment keep the store's key order.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->sendTime < b->sendTime; });
    return out;
}

const FeatureHandlers& worldMapHandlers() {
    // Ties each request number to its handler. The code refusal given at the end belongs to the
    // refuse calls made throughout the handlers, which pass a Code and a reason.
    static const FeatureHandlers h{
        "worldmap",
        {{CForestEnterRequest::MSG_NUM, &onEnter},
         {CForestExploreRequest::MSG_NUM, &onExplore},
         {CForestInstanceRewardRequest::MSG_NUM, &onCellStart},
         {CForestInstanceFightFinish::MSG_NUM, &onCellFinish},
         {CForestBossRewardRequest::MSG_NUM, &onBossStart},
         {CForestBossFightFinish::MSG_NUM, &onBossFinish},
         {CForestGuildHelpBossRequest::MSG_NUM, &onGuildHelp},
         {CForestReciveBossBonusRequest::MSG_NUM, &onClaim},
         {CForestRefreshBossRequest::MSG_NUM, &onBossRefresh},
         {CForestResetRequest::MSG_NUM, &onReset},
         {CForestActionPointBuyRequest::MSG_NUM, &onBuy},
         {CForestShowAllEventRequest::MSG_NUM, &onShowAll}},
        16,
        &codeRefusal<SForestCodeResponse>,
        &registerTableAndMessages<ForestContainer, &registerForestMessageClasses>,
    };
    return h;
}

}  // namespace vt::zone
