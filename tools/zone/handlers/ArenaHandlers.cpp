// The arena (group 21): the ladder across accounts, its rivals, fights on a rival's stored defence line-up,
// milestones and battle reports. The server decides every place: the ladder lives in the store's state (space
// "arena.ladder", a position to the id of its holder), each player's arena row beside it ("arena.player"), and
// every change of a request joins its one transaction, so two players who challenge each other end in
// consistent places. Positions 1 to robots() that no player has taken are held by generated robots, so a new
// server still has a ladder to climb; a new player joins at the end. A challenge names a position of the
// player's rival list and is refused (-6) when that position's holder is no longer the one the list showed; the
// settlement is decided by the battle's own check (1008002) and moves the places only when the rival still holds
// the granted position and stands better than the player.
#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

#include "HandlerTable.h"
#include "SettlementLedger.h"
#include "StageFights.h"
#include "StarterHero.h"
#include "TaskCounters.h"
#include "ZoneServer.h"
#include "battle/flow/BattleStage.h"
#include "features/arena/ArenaContainer.h"
#include "features/arena/ArenaMessages.h"
#include "features/arena/RankMessages.h"
#include "model/hero/Hero.h"
#include "model/tables/BonusContainer.h"
#include "model/tables/HeroContainer.h"
#include "model/tables/SevenDayCrazyContainer.h"
#include "model/tables/VipContainer.h"
#include "platform/amf/Codec.h"

namespace vt::zone {

namespace {

constexpr int64_t DAY_MS = 86'400'000;
constexpr const char* LADDER = "arena.ladder";
constexpr const char* PLAYERS = "arena.player";
constexpr const char* META = "arena.meta";
constexpr const char* PAID = "arena.paid";  // per player: the send time of the last daily reward mailed
constexpr const char* BOARD = "arena";
constexpr const char* DEFEND = "slots_arena_defend";
constexpr const char* ATTACK = "slots_arena_attack";
constexpr const char* ROBOT_PREFIX = "robot_";
constexpr size_t RIVALS = 5;
constexpr size_t REPORTS_KEPT = 20;
// Without an opening position in the table, this many robots hold the ladder's top.
constexpr int32_t DEFAULT_ROBOTS = 500;
constexpr int64_t REWARD_MAIL_DAYS = 7;

struct ArenaRow : amf::Typed {
    int32_t currIndex = 0;
    int32_t minIndex = 0;
    std::vector<int32_t> rivalIndexes;
    std::vector<std::string> rivalIds;  // the holder each position had when the list was last sent
    double lastRefreshTime = 0;
    double fightingCdTimeStart = 0;
    int32_t challengeRemainCount = 0;
    int32_t challengeBuyCount = 0;
    int32_t rewardIndex = -1;
    bool hasNewReport = false;
    int64_t day = -1;
    std::vector<DUserArenaBattleReportInfoPtr> reports;  // newest first
    VT_FIELDS_OF(amf::Typed, currIndex, minIndex, rivalIndexes, rivalIds, lastRefreshTime, fightingCdTimeStart,
                 challengeRemainCount, challengeBuyCount, rewardIndex, hasNewReport, day, reports)
};

struct ArenaFight {
    int32_t rivalIndex = 0;
    std::string rivalId;
    void fields(amf::Fields& f) {
        f("rivalIndex", rivalIndex);
        f("rivalId", rivalId);
    }
};
using Ledger = SettlementLedger<ArenaFight, SArenaInstanceFightFinish>;
Ledger& ledger(ZoneRequest& req) { return Ledger::of(req.server(), "arena.settlement"); }

std::shared_ptr<ArenaOptions> options() {
    auto o = ArenaContainer::instance()->options;
    return o ? o : std::make_shared<ArenaOptions>();
}

int32_t robots() {
    const int32_t first = options()->initRankingIndex;
    return first > 1 ? first - 1 : DEFAULT_ROBOTS;
}

bool isRobot(const std::string& id) { return id.rfind(ROBOT_PREFIX, 0) == 0; }

std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// --- the ladder

std::string holder(ZoneServer& server, int32_t pos) {
    if (pos <= 0) return "";
    if (const auto* b = server.store().state(LADDER, std::to_string(pos))) return std::string(b->begin(), b->end());
    return pos <= robots() ? ROBOT_PREFIX + std::to_string(pos) : "";
}

void place(ZoneServer& server, int32_t pos, const std::string& id) {
    server.store().putState(LADDER, std::to_string(pos), bytesOf(id));
    if (!isRobot(id)) server.store().setScore(BOARD, id, -int64_t{pos}, server.nowMs());
}

int32_t ladderSize(ZoneServer& server) {
    if (const auto* b = server.store().state(META, "size")) {
        try {
            return std::max(robots(), std::stoi(std::string(b->begin(), b->end())));
        } catch (const std::exception&) {
        }
    }
    return robots();
}

std::optional<ArenaRow> loadRow(ZoneServer& server, const std::string& userId) {
    const auto* b = server.store().state(PLAYERS, userId);
    if (!b) return std::nullopt;
    try {
        if (auto r = amf::decodeAs<ArenaRow>(*b)) return *r;
    } catch (const std::exception&) {
    }
    server.log("arena: the row of " + userId + " does not read; it counts as new");
    return std::nullopt;
}

void saveRow(ZoneServer& server, const std::string& userId, const ArenaRow& row) {
    server.store().putState(PLAYERS, userId, amf::encodeAs(std::make_shared<ArenaRow>(row)));
}

// --- daily position rewards

// The table's send time of day ("21:00:00") in ms, or -1 when it names none: then nothing is mailed.
int64_t sendOffsetMs() {
    const std::string& t = options()->indexMailSendTime;
    int h = 0, m = 0, sec = 0;
    char c1 = 0, c2 = 0;
    std::istringstream in(t);
    if (!(in >> h >> c1 >> m >> c2 >> sec) || c1 != ':' || c2 != ':' || h < 0 || h > 23 || m < 0 || m > 59 || sec < 0 ||
        sec > 59)
        return -1;
    return ((int64_t{h} * 60 + m) * 60 + sec) * 1000;
}

// The latest daily send time at or before now (server days as the row's counters count them); -1 without one.
int64_t lastSendPoint(int64_t nowMs) {
    const int64_t off = sendOffsetMs();
    if (off < 0 || nowMs < off) return -1;
    return (nowMs - off) / DAY_MS * DAY_MS + off;
}

int64_t paidUpTo(ZoneServer& server, const std::string& userId) {
    if (const auto* b = server.store().state(PAID, userId)) {
        try {
            return std::stoll(std::string(b->begin(), b->end()));
        } catch (const std::exception&) {
        }
    }
    return -1;
}

void markPaid(ZoneServer& server, const std::string& userId, int64_t at) {
    server.store().putState(PAID, userId, bytesOf(std::to_string(at)));
}

std::string replaceAll(std::string s, const std::string& what, const std::string& with) {
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size())) s.replace(at, what.size(), with);
    return s;
}

// Once a day's send time has passed, the first arena request mails every player on the ladder the reward band
// of the position held, in its own transaction. Each player's paid mark makes the mail once per send time,
// however many sweeps run; a player who joined after that time is marked paid when joining.
void mailDailyRewards(ZoneRequest& req) {
    ZoneServer& server = req.server();
    const int64_t at = lastSendPoint(server.nowMs());
    if (at < 0) return;
    if (const auto* b = server.store().state(META, "paidAt"); b && std::string(b->begin(), b->end()) == std::to_string(at)) return;
    const auto table = ArenaContainer::instance();
    for (const auto& key : server.store().stateKeys(LADDER)) {
        const auto* b = server.store().state(LADDER, key);
        if (!b) continue;
        const std::string id(b->begin(), b->end());
        if (id.empty() || isRobot(id) || paidUpTo(server, id) >= at) continue;
        auto row = loadRow(server, id);
        if (!row) continue;
        markPaid(server, id, at);
        auto band = table ? table->readIndexRewards(row->currIndex) : nullptr;
        if (!band) continue;
        std::vector<DRewardInfoPtr> attachments;
        for (const auto& r : band->rewards) {
            if (!r) continue;
            auto a = std::make_shared<DRewardInfo>();
            a->type = r->type;
            a->rewardDataID = r->rewardDataID;
            a->amount = r->amountMax;
            attachments.push_back(a);
        }
        if (attachments.empty()) continue;
        sendMail(req, id, options()->indexMailTitle,
                 replaceAll(options()->indexMailContent, "{index}", std::to_string(row->currIndex)), std::move(attachments),
                 REWARD_MAIL_DAYS);
    }
    server.store().putState(META, "paidAt", bytesOf(std::to_string(at)));
}

// Up to five positions better than pos, spread over the tenth of the ladder above it (at least five places);
// the top places, having nobody above, get the places right below them.
std::vector<int32_t> pickRivals(ZoneServer& server, int32_t pos) {
    std::vector<int32_t> out;
    const int32_t span = std::max<int32_t>(5, pos / 10);
    const int32_t low = std::max(1, pos - span);
    std::vector<int32_t> pool;
    for (int32_t p = low; p < pos; ++p) pool.push_back(p);
    if (pool.size() > RIVALS) {
        std::mt19937 rng(static_cast<uint32_t>(server.nowMs()) ^ static_cast<uint32_t>(pos));
        std::shuffle(pool.begin(), pool.end(), rng);
        pool.resize(RIVALS);
    }
    const int32_t size = ladderSize(server);
    for (int32_t p = pos + 1; pool.size() < RIVALS && p <= size; ++p) pool.push_back(p);
    std::sort(pool.begin(), pool.end());
    for (int32_t p : pool)
        if (!holder(server, p).empty()) out.push_back(p);
    return out;
}

void pickRivalsFor(ZoneServer& server, ArenaRow& row) {
    row.rivalIndexes = pickRivals(server, row.currIndex);
    row.rivalIds.clear();
    for (int32_t p : row.rivalIndexes) row.rivalIds.push_back(holder(server, p));
}

// The player's row, joining the ladder's end on first use; the day's counters start afresh on a new server day.
ArenaRow rowOf(ZoneRequest& req, const DUserInfo& u) {
    ZoneServer& server = req.server();
    auto row = loadRow(server, u.id);
    if (!row) {
        row.emplace();
        const int32_t pos = ladderSize(server) + 1;
        server.store().putState(META, "size", bytesOf(std::to_string(pos)));
        place(server, pos, u.id);
        row->currIndex = row->minIndex = pos;
        pickRivalsFor(server, *row);
        // A newcomer held no place at the last send time.
        if (const int64_t at = lastSendPoint(server.nowMs()); at >= 0) markPaid(server, u.id, at);
    }
    const int64_t today = server.nowMs() / DAY_MS;
    if (row->day != today) {
        row->day = today;
        row->challengeRemainCount = options()->freeChallengeAmount;
        row->challengeBuyCount = 0;
    }
    return *row;
}

// --- line-ups

const DUserTacticalInfo* formationOf(const DUserInfo& u, const std::string& id) {
    if (!u.tacticalList) return nullptr;
    for (const auto& t : *u.tacticalList)
        if (t && t->id == id && t->heroIdSlots &&
            std::any_of(t->heroIdSlots->begin(), t->heroIdSlots->end(), [](const auto& s) { return s && !s->empty(); }))
            return t.get();
    return nullptr;
}

// The defence line-up by slot, the attack line-up standing in until a defence was saved (as the client shows).
std::vector<DHeroInfoPtr> defenceOf(const DUserInfo& u) {
    const DUserTacticalInfo* t = formationOf(u, DEFEND);
    if (!t) t = formationOf(u, ATTACK);
    std::vector<DHeroInfoPtr> slots;
    if (!t) return slots;
    for (const auto& id : *t->heroIdSlots) {
        DHeroInfoPtr hero;
        if (id)
            for (const auto& h : u.allHeroes)
                if (h && h->id == *id) hero = h;
        slots.push_back(hero);
    }
    return slots;
}

// A robot's line-up: three heroes of the table on the lead slots, stronger nearer the top. The team fight's
// ghost is a design of the same table but no hero anyone fields.
std::vector<DHeroInfoPtr> robotHeroes(int32_t k) {
    std::vector<std::string> ids;
    auto table = HeroContainer::instance();
    if (table->mapDesignData)
        for (const auto& [id, d] : *table->mapDesignData)
            if (std::dynamic_pointer_cast<HeroData>(d) && id != BattleStage::GHOST_HERO_DATA_ID) ids.push_back(id);
    std::vector<DHeroInfoPtr> slots(UserTacticalData::MAX_NUM_HERO_SLOTS);
    if (ids.empty()) return slots;
    const int32_t n = robots();
    const int32_t level = std::max(1, 30 - (k - 1) * 29 / std::max(1, n));
    for (int32_t j = 0; j < 3; ++j) {
        auto design = table->readHeroData(ids[size_t(k + j) % ids.size()]);
        if (!design) continue;
        auto h = starterHero(*design, std::string(ROBOT_PREFIX) + std::to_string(k) + "_" + std::to_string(j));
        h->level = level;
        slots[size_t(j * 2)] = h;
    }
    return slots;
}

int32_t fightingOf(const std::vector<DHeroInfoPtr>& slots) {
    int64_t sum = 0;
    for (const auto& d : slots) {
        // A hero whose design the table lacks has no fighting number to give.
        if (!d || !HeroContainer::instance()->readHeroData(d->dataId)) continue;
        Hero h;
        h.initByMsg(*d, nullptr);
        sum += h.fightingNumber();
    }
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, 2'000'000'000));
}

struct Fighter {
    std::string id, name, icon, society;
    int32_t level = 0;
    std::vector<DHeroInfoPtr> slots;
    DUserInfoPtr user;  // none for a robot
    ZoneAccountPtr account;
};

std::optional<Fighter> fighterOf(ZoneServer& server, const std::string& id) {
    Fighter f;
    f.id = id;
    if (isRobot(id)) {
        int32_t k = 0;
        try {
            k = std::stoi(id.substr(std::char_traits<char>::length(ROBOT_PREFIX)));
        } catch (const std::exception&) {
            return std::nullopt;
        }
        f.name = "守擂者" + std::to_string(k);
        f.level = std::max(1, 30 - (k - 1) * 29 / std::max(1, robots()));
        f.slots = robotHeroes(k);
        // A robot's head is its lead hero, as a player's is the hero he chose.
        for (const auto& h : f.slots)
            if (h) {
                f.icon = h->dataId;
                break;
            }
        return f;
    }
    f.account = server.store().findByUserId(id);
    if (!f.account || !f.account->user) return std::nullopt;
    f.user = f.account->user;
    f.name = f.user->name;
    f.level = f.user->level;
    f.icon = f.user->userIcon;
    f.society = guildNameOfMember(server, id);
    f.slots = defenceOf(*f.user);
    return f;
}

void fillFightInfo(DUserFightInfo& info, const Fighter& f) {
    info.userId = f.id;
    info.userName = f.name;
    info.userLevel = f.level;
    info.userIcon = f.icon;
    info.heroSlots = f.slots;
    info.fightingNum = fightingOf(f.slots);
    info.societyName = f.society;
}

std::shared_ptr<DUserArenaInfo> infoOf(ZoneServer& server, const DUserInfo& u, ArenaRow& row) {
    auto info = std::make_shared<DUserArenaInfo>();
    if (auto me = fighterOf(server, u.id)) fillFightInfo(*info, *me);
    info->currIndex = row.currIndex;
    info->minIndex = row.minIndex;
    row.rivalIds.resize(row.rivalIndexes.size());
    for (size_t i = 0; i < row.rivalIndexes.size(); ++i) {
        const int32_t p = row.rivalIndexes[i];
        const std::string id = holder(server, p);
        row.rivalIds[i] = id;
        auto f = fighterOf(server, id);
        if (!f) {
            info->rivals.push_back(nullptr);
            continue;
        }
        auto r = std::make_shared<DRivalArenaInfo>();
        fillFightInfo(*r, *f);
        r->index = p;
        // An enemy beat the player in a defence that the reports still hold: the card offers revenge.
        r->enemy = std::any_of(row.reports.begin(), row.reports.end(), [&](const auto& rep) {
            return rep && !rep->attacker && !rep->win && rep->userId == id;
        });
        info->rivals.push_back(r);
    }
    info->lastRefreshTime = row.lastRefreshTime;
    info->fightingCdTimeStart = row.fightingCdTimeStart;
    info->challengeRemainCount = row.challengeRemainCount;
    info->challengeBuyCount = row.challengeBuyCount;
    info->rewardIndex = row.rewardIndex;
    info->hasNewReport = row.hasNewReport;
    return info;
}

void refuse(ZoneRequest& req, int32_t code, const std::string& why) {
    auto answer = std::make_shared<SArenaCodeResponse>();
    answer->code = code;
    replyRefused(req, answer, code, why);
}

bool belowLevel(const DUserInfo& u) { return u.level < options()->openLimitLevel; }

// --- requests

void onData(ZoneRequest& req) {
    auto u = req.user();
    if (!u) return refuse(req, SArenaCodeResponse::FAIL, "no player");
    if (belowLevel(*u)) return refuse(req, SArenaCodeResponse::FAIL_LEVEL_NOT_ENOUGH, "below the arena's level");
    ArenaRow row = rowOf(req, *u);
    saveRow(req.server(), u->id, row);
    mailDailyRewards(req);
    setCarnivalArenaRank(req, row.currIndex);
    auto answer = std::make_shared<SArenaGetDataResponse>();
    answer->info = infoOf(req.server(), *u, row);
    saveRow(req.server(), u->id, row);
    req.reply(answer);
}

void onRefresh(ZoneRequest& req) {
    auto u = req.user();
    if (!u) return refuse(req, SArenaCodeResponse::FAIL, "no player");
    if (belowLevel(*u)) return refuse(req, SArenaCodeResponse::FAIL_LEVEL_NOT_ENOUGH, "below the arena's level");
    ArenaRow row = rowOf(req, *u);
    auto o = options();
    if (row.currIndex > o->rivalRefreshIndexLimit)
        return refuse(req, SArenaCodeResponse::FAIL_INDEX_NOT_ENOUGH, "too low a place to refresh");
    const double now = double(req.server().nowMs());
    if (row.lastRefreshTime > 0 && now < row.lastRefreshTime + o->rivalRefreshCdTime * 1000.0)
        return refuse(req, SArenaCodeResponse::FAIL, "refreshed too recently");
    pickRivalsFor(req.server(), row);
    row.lastRefreshTime = now;
    auto answer = std::make_shared<SArenaRefreshResponse>();
    answer->info = infoOf(req.server(), *u, row);
    saveRow(req.server(), u->id, row);
    req.reply(answer);
}

void onChallenge(ZoneRequest& req) {
    auto msg = req.as<CArenaInstanceRewardRequest>();
    auto u = req.user();
    if (!msg || !u) return refuse(req, SArenaCodeResponse::FAIL, "no challenge");
    if (belowLevel(*u)) return refuse(req, SArenaCodeResponse::FAIL_LEVEL_NOT_ENOUGH, "below the arena's level");
    ZoneServer& server = req.server();
    ArenaRow row = rowOf(req, *u);
    auto at = std::find(row.rivalIndexes.begin(), row.rivalIndexes.end(), msg->rivalIndex);
    if (at == row.rivalIndexes.end()) return refuse(req, SArenaCodeResponse::FAIL_FIGHTING_RIVAL, "not a rival");
    const size_t slot = size_t(at - row.rivalIndexes.begin());
    const std::string rivalId = holder(server, msg->rivalIndex);
    if (rivalId.empty() || rivalId == u->id || slot >= row.rivalIds.size() || row.rivalIds[slot] != rivalId)
        return refuse(req, SArenaCodeResponse::FAIL_FIGHTING_RIVAL, "the rival moved");
    auto rival = fighterOf(server, rivalId);
    if (!rival) return refuse(req, SArenaCodeResponse::FAIL_FIGHTING_RIVAL, "the rival cannot be read");
    auto stages = ArenaContainer::instance()->stageIds();
    if (stages.empty()) return refuse(req, SArenaCodeResponse::FAIL, "no arena stage");

    auto o = options();
    int64_t cost = 0;
    bool bought = false;
    if (row.challengeRemainCount <= 0) {
        const int32_t vip = u->topUpInfo ? u->topUpInfo->vipLevel : 0;
        auto privilege = VipContainer::instance()->readVipPrivilegeData(vip);
        const int64_t allowance = int64_t{o->cashChallengeAmount} + (privilege ? privilege->addJjcChallengeTimes : 0);
        if (!msg->useCash || row.challengeBuyCount >= allowance)
            return refuse(req, SArenaCodeResponse::FAIL_CHALLENGE_COUNT_LIMIT, "no challenges left");
        cost += o->cashChallengeCost;
        bought = true;
    }
    const double now = double(server.nowMs());
    bool skipCd = false;
    if (row.fightingCdTimeStart > 0) {
        const int64_t elapsed = static_cast<int64_t>(std::trunc((now - row.fightingCdTimeStart) / 1000));
        if (elapsed < o->failCdTime) {
            if (!msg->useCash) return refuse(req, SArenaCodeResponse::FAIL_CD_TIME_LIMIT, "the cooldown runs");
            cost += (int64_t{o->failCdTime} - elapsed + 59) / 60 * o->failCdTimeCashPerMinute;
            skipCd = true;
        }
    }
    if (cost > 0 && !req.charge(Currency::Cash, cost, "ARENA"))
        return refuse(req, SArenaCodeResponse::FAIL_CASH_NO_ENOUGH, "not enough cash");
    if (bought) ++row.challengeBuyCount;
    else --row.challengeRemainCount;
    if (skipCd) row.fightingCdTimeStart = 0;
    saveRow(server, u->id, row);
    raiseTask(req, BonusContainer::BONUS_TYPE_JJC_COUNT);

    const std::string& stage = stages[size_t(server.nowMs()) % stages.size()];
    auto answer = std::make_shared<SArenaInstanceRewardResponse>();
    answer->rivalIndex = msg->rivalIndex;
    answer->instanceId = stage;
    answer->rivalName = rival->name;
    auto tactical = std::make_shared<DUserTacticalDetailInfo>();
    tactical->id = DEFEND;
    tactical->heroSlots = rival->slots;
    answer->rivalTactical = tactical;
    answer->remainCash = u->cash;
    answer->guid = ledger(req).start(
        u->id, rivalStage(stage, ArenaContainer::instance()->readInstanceData(stage), *tactical, options()->hpFactor),
        ArenaFight{msg->rivalIndex, rivalId});
    req.markChanged();
    req.reply(answer);
}

DUserArenaBattleReportInfoPtr reportOf(const Fighter& opponent, bool attacker, bool win, int32_t index,
                                       int32_t oldIndex, double now) {
    auto r = std::make_shared<DUserArenaBattleReportInfo>();
    r->userName = opponent.name;
    r->userId = opponent.id;
    r->userLevel = opponent.level;
    r->time = now;
    r->win = win;
    r->index = index;
    r->oldIndex = oldIndex;
    r->attacker = attacker;
    r->societyName = opponent.society;
    r->rivalFightingNum = fightingOf(opponent.slots);
    for (const auto& h : opponent.slots) r->rivalHeroSlots.push_back(h ? std::make_shared<DHeroSimplyInfo>(*h) : nullptr);
    r->userIcon = opponent.icon;
    return r;
}

void addReport(ArenaRow& row, DUserArenaBattleReportInfoPtr r) {
    row.reports.insert(row.reports.begin(), std::move(r));
    if (row.reports.size() > REPORTS_KEPT) row.reports.resize(REPORTS_KEPT);
}

std::shared_ptr<SArenaInstanceFightFinish> settle(ZoneRequest& req, DUserInfo& u, const ArenaFight& fight,
                                                  const FightOutcome& outcome) {
    ZoneServer& server = req.server();
    ArenaRow row = rowOf(req, u);
    const double now = double(server.nowMs());
    const int32_t myOld = row.currIndex;
    auto answer = std::make_shared<SArenaInstanceFightFinish>();
    answer->bWin = outcome.win;
    answer->rivalId = fight.rivalId;
    answer->lastIndex = myOld;
    auto rival = fighterOf(server, fight.rivalId);
    std::optional<ArenaRow> rivalRow = rival && rival->user ? loadRow(server, fight.rivalId) : std::nullopt;
    const int32_t rivalOld = rivalRow ? rivalRow->currIndex : fight.rivalIndex;
    int32_t rivalNew = rivalOld;
    // The places change only while the rival still holds the granted position above the player.
    if (outcome.win && holder(server, fight.rivalIndex) == fight.rivalId && fight.rivalIndex < myOld) {
        place(server, fight.rivalIndex, u.id);
        place(server, myOld, fight.rivalId);
        row.currIndex = fight.rivalIndex;
        row.minIndex = std::min(row.minIndex, row.currIndex);
        setCarnivalArenaRank(req, row.currIndex);
        rivalNew = myOld;
        if (rivalRow) rivalRow->currIndex = myOld;
        pickRivalsFor(server, row);
    }
    if (outcome.win) {
        raiseTask(req, BonusContainer::BONUS_TYPE_JJC_SUCCESS);
        for (const auto& v : options()->winningRewards)
            if (v.isTyped())
                if (auto r = std::dynamic_pointer_cast<RewardData>(v.asTyped()))
                    if (auto g = grantDesignReward(req, *r, "ARENA")) answer->rewards.push_back(g);
    } else {
        row.fightingCdTimeStart = now;
    }
    if (rival) {
        addReport(row, reportOf(*rival, true, outcome.win, row.currIndex, myOld, now));
        if (rivalRow) {
            Fighter me = fighterOf(server, u.id).value_or(Fighter{});
            addReport(*rivalRow, reportOf(me, false, !outcome.win, rivalNew, rivalOld, now));
            rivalRow->hasNewReport = true;
            saveRow(server, fight.rivalId, *rivalRow);
            if (int c = server.connectionOf(rival->account); c != 0)
                server.push(c, std::make_shared<SArenaNewReportResponse>());
        }
    }
    answer->arena = infoOf(server, u, row);
    saveRow(server, u.id, row);
    req.markChanged();
    return answer;
}

// The client takes the verdict's arena state as its own, so a refused finish carries the player's state as it
// stands (a player without an arena row has none to carry, and none is made for a refusal).
void onFinish(ZoneRequest& req) {
    auto msg = req.as<CArenaInstanceFightFinish>();
    auto u = req.user();
    auto refuse = [&](const std::string& why) {
        auto answer = std::make_shared<SArenaInstanceFightFinish>();
        answer->code = SArenaInstanceFightFinish::ERROR_CODE_ENERGY_NOT_ENOUGH;
        if (u && loadRow(req.server(), u->id)) {
            ArenaRow row = rowOf(req, *u);
            answer->lastIndex = row.currIndex;
            answer->arena = infoOf(req.server(), *u, row);
        }
        replyRefused(req, answer, answer->code, why);
    };
    if (!msg || !u) return refuse("no finish");
    ledger(req).finish(req, u->id, msg->guid, refuse, [&](const ArenaFight& fight, const FightOutcome& outcome) {
        return settle(req, *u, fight, outcome);
    });
}

void onIndexReward(ZoneRequest& req) {
    auto msg = req.as<CArenaIndexRewardRequest>();
    auto u = req.user();
    if (!msg || !u) return refuse(req, SArenaCodeResponse::FAIL, "no claim");
    ArenaRow row = rowOf(req, *u);
    const auto& prices = ArenaContainer::instance()->indexPrices;
    const bool known = std::any_of(prices.begin(), prices.end(), [&](const auto& p) { return p && p->index == msg->index; });
    const bool claimed = row.rewardIndex >= 0 && msg->index >= row.rewardIndex;
    if (!known || claimed || row.minIndex <= 0 || row.minIndex > msg->index)
        return refuse(req, SArenaCodeResponse::FAIL, "milestone not reached or claimed");
    auto answer = std::make_shared<SArenaIndexRewardResponse>();
    answer->index = msg->index;
    // The client counts every milestone at or beyond the claimed one as claimed: each of those not yet paid is
    // paid now, so no reached prize is lost by claiming a harder one first.
    for (const auto& p : prices) {
        if (!p || p->index < msg->index || (row.rewardIndex >= 0 && p->index >= row.rewardIndex)) continue;
        for (const auto& r : p->rewards)
            if (r)
                if (auto g = grantDesignReward(req, *r, "ARENA_INDEX_REWARD")) answer->rewards.push_back(g);
    }
    row.rewardIndex = msg->index;
    saveRow(req.server(), u->id, row);
    req.markChanged();
    req.reply(answer);
}

void onReports(ZoneRequest& req) {
    auto u = req.user();
    if (!u) return refuse(req, SArenaCodeResponse::FAIL, "no player");
    ArenaRow row = rowOf(req, *u);
    auto answer = std::make_shared<SArenaShowReportsResponse>();
    answer->reports = row.reports;
    row.hasNewReport = false;
    saveRow(req.server(), u->id, row);
    req.reply(answer);
}

}  // namespace

std::vector<DHeroInfoPtr> arenaDefenceOf(const DUserInfo& u) { return defenceOf(u); }

namespace {

// The ranking's rows as last built, kept until what they show changes: each holder's row costs its heroes'
// fighting numbers (a robot's line-up made first), a millisecond and more for a page, while the page changes
// only with the ladder and its holders. A place's row stands while the place has the same holder and, for a
// player, while the store vouches that his record is unchanged and no guild changed; every row while the
// tables they were made with stand.
struct RankingCache {
    struct Place {
        std::string holder;
        bool built = false;
        std::optional<uint64_t> stamp;  // the player's change stamp when his row was made (none: not vouched for)
        std::shared_ptr<DRankListInfo> row;  // null: nobody, or a holder that cannot be read
    };
    struct Own {
        std::optional<uint64_t> stamp;
        std::optional<std::vector<uint8_t>> arenaRow;  // the player's arena row as it was stored
        std::shared_ptr<DRankListInfo> row;
    };
    std::shared_ptr<HeroContainer> heroes;  // the tables the rows were made with, held so that none comes back
    std::shared_ptr<ArenaContainer> arena;
    int32_t count = -1;
    uint64_t ladder = 0, meta = 0, guilds = 0, members = 0;
    std::vector<Place> places;  // places 1, 2, ...
    std::vector<std::shared_ptr<DRankListInfo>> rows;  // the page as the reply carries it
    uint64_t page = 0;  // moves whenever `rows` is made again
    std::map<std::string, Own> own;  // by user id
};

std::shared_ptr<DRankListInfo> rankRowOf(const Fighter& f, int32_t pos) {
    auto r = std::make_shared<DRankListInfo>();
    fillFightInfo(*r, f);
    r->ranking = pos > 0 ? pos - 1 : -1;
    return r;
}

RankingCache& rankingCache(ZoneServer& server) {
    auto& slot = server.featureState("arena.ranking");
    if (!slot) slot = std::make_shared<RankingCache>();
    return *std::static_pointer_cast<RankingCache>(slot);
}

// The asking player's own row: his place, or not placed before he ever opened the arena (asking for the
// ranking does not join the ladder).
std::shared_ptr<DRankListInfo> ownRankRow(ZoneServer& server, RankingCache& cache, const DUserInfo& u) {
    PlayerStore& store = server.store();
    const std::optional<uint64_t> stamp = store.changeOf(u.id);
    const std::vector<uint8_t>* stored = store.state(PLAYERS, u.id);
    RankingCache::Own& o = cache.own[u.id];
    if (o.row && stamp && o.stamp == stamp && o.arenaRow.has_value() == (stored != nullptr) &&
        (!stored || *o.arenaRow == *stored))
        return o.row;
    const auto row = loadRow(server, u.id);
    Fighter me;
    me.id = u.id;
    me.name = u.name;
    me.level = u.level;
    me.icon = u.userIcon;
    me.slots = defenceOf(u);
    o.row = rankRowOf(me, row ? row->currIndex : 0);
    o.stamp = stamp;
    o.arenaRow = stored ? std::optional<std::vector<uint8_t>>(*stored) : std::nullopt;
    return o.row;
}

}  // namespace

ArenaRanking arenaRanking(ZoneServer& server, const DUserInfo& u, int32_t count) {
    RankingCache& cache = rankingCache(server);
    PlayerStore& store = server.store();
    auto heroes = HeroContainer::instance();
    auto table = ArenaContainer::instance();
    bool dirty = false;
    if (heroes != cache.heroes || table != cache.arena || count != cache.count) {
        cache.places.clear();
        cache.heroes = std::move(heroes);
        cache.arena = std::move(table);
        cache.count = count;
        cache.ladder = cache.meta = 0;
        dirty = true;
    }
    // The holders are read again only after the ladder's state was written (or undone).
    const uint64_t ladder = store.stateChangeOf(LADDER), meta = store.stateChangeOf(META);
    if (dirty || ladder != cache.ladder || meta != cache.meta) {
        const int32_t last = std::max(0, std::min(count, ladderSize(server)));
        if (size_t(last) != cache.places.size()) dirty = true;
        cache.places.resize(size_t(last));
        for (int32_t pos = 1; pos <= last; ++pos) {
            RankingCache::Place& p = cache.places[size_t(pos - 1)];
            std::string id = holder(server, pos);
            if (id == p.holder) continue;
            p = RankingCache::Place{};
            p.holder = std::move(id);
        }
        cache.ladder = ladder;
        cache.meta = meta;
    }
    // A guild's name, and who belongs to one, show in the players' rows.
    const uint64_t guilds = store.stateChangeOf("guild"), members = store.stateChangeOf("guild.of");
    const bool guildsMoved = guilds != cache.guilds || members != cache.members;
    for (size_t i = 0; i < cache.places.size(); ++i) {
        RankingCache::Place& p = cache.places[i];
        if (p.built && (p.holder.empty() || isRobot(p.holder))) continue;
        if (p.built && !guildsMoved && p.stamp && p.stamp == store.changeOf(p.holder)) continue;
        auto f = p.holder.empty() ? std::nullopt : fighterOf(server, p.holder);
        p.row = f ? rankRowOf(*f, int32_t(i) + 1) : nullptr;
        p.built = true;
        // Read once the record was found: finding it finishes an encoding still pending.
        p.stamp = p.holder.empty() || isRobot(p.holder) ? std::nullopt : store.changeOf(p.holder);
        dirty = true;
    }
    cache.guilds = guilds;
    cache.members = members;
    if (dirty) {
        cache.rows.clear();
        for (const auto& p : cache.places)
            if (p.row) cache.rows.push_back(p.row);
        ++cache.page;
    }
    ArenaRanking out;
    out.rows = cache.rows;
    out.page = cache.page;
    out.own = ownRankRow(server, cache, u);
    return out;
}

const FeatureHandlers& arenaHandlers() {
    static const FeatureHandlers h{
        .name = "arena",
        .handlers = {{CArenaGetDataRequest::MSG_NUM, &onData},
                     {CArenaRefreshRequest::MSG_NUM, &onRefresh},
                     {CArenaInstanceRewardRequest::MSG_NUM, &onChallenge},
                     {CArenaInstanceFightFinish::MSG_NUM, &onFinish},
                     {CArenaIndexRewardRequest::MSG_NUM, &onIndexReward},
                     {CArenaShowReportsRequest::MSG_NUM, &onReports}},
        .group = 21,
        .refusal = &codeRefusal<SArenaCodeResponse>,
        .registerClasses = &registerTableAndMessages<ArenaContainer, &registerArenaMessageClasses>,
    };
    return h;
}

}  // namespace vt::zone
