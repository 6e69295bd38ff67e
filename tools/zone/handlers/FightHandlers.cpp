// The battle's own messages: the start report (1008001), which opens the fight of the guid the mode handed out,
// and the result (1008002), checked against that fight and its record stream before the verdict (1008003). The
// sequence is outside input: it is inflated within a bound and decoded by the codec's own limits, and a stream
// that cannot be read, does not belong to the started fight, is not well formed or claims a win its records do
// not show is answered with the matching failure code.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "HandlerTable.h"
#include "ZoneServer.h"
#include "battle/flow/msg/CFightResult.h"
#include "battle/flow/msg/CFightStart.h"
#include "battle/flow/msg/EffectInfoSkill.h"
#include "battle/flow/msg/FightMessageClasses.h"
#include "battle/flow/msg/ResultInfoArenaTimestamp.h"
#include "battle/flow/msg/ResultInfoKillMonster.h"
#include "battle/flow/msg/ResultInfoNewMonster.h"
#include "battle/flow/msg/ResultInfoReviveAllies.h"
#include "battle/flow/msg/ResultInfoSkillActivated.h"
#include "battle/flow/msg/SFightServerAuth.h"
#include "battle/flow/stage/Monster.h"
#include "battle/flow/stage/MonsterData.h"
#include "battle/flow/stage/StorylineTables.h"
#include "core/base/Utility.h"
#include "platform/amf/Codec.h"

namespace vt::zone {

namespace {

// A battle's sequence is a few hundred kilobytes inflated; anything far above is refused, not inflated.
constexpr size_t MAX_INFLATED_SEQUENCE = 16u << 20;

// The fight a player started, kept in the store (a re-login, also after a restart, still finds it).
struct StartedFight : amf::Typed {
    std::string guid;
    std::string instId;  // empty: the mode named no stage for it
    bool checked = false;  // the outcome below is its check's
    bool win = false;
    int32_t lostAllies = 0;
    double fightTimeMs = 0;
    int32_t revives = 0;  // revive records of an artifact trial, which that mode must have sold
    std::map<std::string, double> damages;  // net damage the records deal each unit
    void fields(amf::Fields& f) override {
        f("guid", guid);
        f("instId", instId);
        f("checked", checked);
        f("win", win);
        f("lostAllies", lostAllies);
        f("fightTimeMs", fightTimeMs);
        f("revives", revives);
        f("damages", damages);
    }
};
constexpr const char* STARTED = "fight.started";

// The battle steps one record round a frame at the client's 30 frames a second.
constexpr double MS_PER_ROUND = 1000.0 / 30;

// Heroes of the player's side killed in the records: kills of units no spawn record made.
int32_t alliesLost(const std::vector<ResultInfoPtr>& seq) {
    std::set<std::string> spawned, lost;
    for (const auto& r : seq)
        if (auto n = std::dynamic_pointer_cast<ResultInfoNewMonster>(r)) {
            if (n->unitId && !n->isAllyNpc) spawned.insert(*n->unitId);
        }
    for (const auto& r : seq)
        if (auto k = std::dynamic_pointer_cast<ResultInfoKillMonster>(r))
            if (k->unitId && !spawned.count(*k->unitId)) lost.insert(*k->unitId);
    return static_cast<int32_t>(lost.size());
}

// The fight the player started; none when there is none (or its row does not read).
std::optional<StartedFight> started(ZoneServer& server, const std::string& playerId) {
    const std::vector<uint8_t>* bytes = server.store().state(STARTED, playerId);
    if (!bytes) return std::nullopt;
    try {
        if (auto f = amf::decodeAs<StartedFight>(*bytes)) return *f;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

void keep(ZoneServer& server, const std::string& playerId, const StartedFight& f) {
    server.store().putState(STARTED, playerId, amf::encodeAs(std::make_shared<StartedFight>(f)));
}

std::string playerKey(ZoneRequest& req) {
    auto u = req.user();
    return u ? u->id : std::string();
}

void onFightStart(ZoneRequest& req) {
    auto msg = req.as<CFightStart>();
    if (!msg || msg->guid.empty()) return;
    auto f = started(req.server(), playerKey(req));
    if (f && f->guid == msg->guid) return;
    StartedFight fresh;
    fresh.guid = msg->guid;
    keep(req.server(), playerKey(req), fresh);
}

// Hit points of a spawned enemy from its design, or none when the server has no design for it.
std::optional<double> enemyHp(const ResultInfoNewMonster& spawn) {
    if (!spawn.monsterDataId) return std::nullopt;
    MonsterDataPtr design = StorylineTables::get().readMonsterData(*spawn.monsterDataId);
    if (!design) return std::nullopt;
    MonsterPtr m = design->createMonster(spawn.unitId.value_or(""));
    return m->readAttribute(Hero::PROP_MAX_HP);
}

// The damage less healing the records deal each unit, by unit id; none when an amount or a total is not finite
// (a NaN fails every comparison, so it would count an enemy as dead). Damage and healing are both written as
// amounts: healing is what an effect on the caster's own side records.
std::optional<std::map<std::string, double>> damageByUnit(const std::vector<ResultInfoPtr>& seq) {
    std::map<std::string, double> damage;
    for (const auto& r : seq) {
        auto a = std::dynamic_pointer_cast<ResultInfoSkillActivated>(r);
        if (!a || !a->activatedEffects) continue;
        for (const auto& part : *a->activatedEffects) {
            auto s = std::dynamic_pointer_cast<EffectInfoSkill>(part);
            if (!s || !s->damages) continue;
            for (const auto& [id, amount] : *s->damages) {
                if (!std::isfinite(amount)) return std::nullopt;
                if (!std::isfinite(damage[id] += s->isTargetEnemy ? amount : -amount)) return std::nullopt;
            }
        }
    }
    return damage;
}

// Whether every enemy of the last block fought was killed by the records: a kill record, or damage (less
// healing) that reaches its hit points (any damage when the server has no design for it). Every amount read must
// be finite.
bool winShownByRecords(const std::vector<ResultInfoPtr>& seq) {
    int32_t lastBlock = 0;
    for (const auto& r : seq)
        if (auto t = std::dynamic_pointer_cast<ResultInfoArenaTimestamp>(r)) lastBlock = std::max(lastBlock, t->blockIdx);
    const std::string prefix = std::to_string(lastBlock) + "_";
    std::map<std::string, std::shared_ptr<ResultInfoNewMonster>> enemies;
    std::set<std::string> killed;
    for (const auto& r : seq) {
        if (auto n = std::dynamic_pointer_cast<ResultInfoNewMonster>(r)) {
            if (!n->isAllyNpc && !n->isPhantom && n->unitId && n->unitId->rfind(prefix, 0) == 0) enemies[*n->unitId] = n;
        } else if (auto k = std::dynamic_pointer_cast<ResultInfoKillMonster>(r)) {
            if (k->unitId) killed.insert(*k->unitId);
        }
    }
    const auto damage = damageByUnit(seq);
    if (!damage) return false;
    for (const auto& [id, spawn] : enemies) {
        if (killed.count(id)) continue;
        const auto it = damage->find(id);
        const double dealt = it == damage->end() ? 0 : it->second;
        const std::optional<double> hp = enemyHp(*spawn);
        if (hp && !std::isfinite(*hp)) return false;
        if (hp ? dealt < *hp : dealt <= 0) return false;
    }
    return true;
}

// A sequence is well formed when its clock records pair up (every start and end answers an earlier stop) and a
// finished battle ends with its end record.
bool wellFormed(const std::vector<ResultInfoPtr>& seq, bool forceQuit) {
    std::set<int32_t> stops;
    std::shared_ptr<ResultInfoArenaTimestamp> last;
    int32_t lastFrame = 0;
    for (const auto& r : seq) {
        if (r->initFrame < lastFrame) return false;
        lastFrame = r->initFrame;
        auto t = std::dynamic_pointer_cast<ResultInfoArenaTimestamp>(r);
        if (!t) continue;
        if (t->type == ResultInfoArenaTimestamp::TYPE_ARENA_STOP) stops.insert(t->pairId);
        else if (t->pairId != -1 && !stops.count(t->pairId)) return false;
        last = t;
    }
    if (forceQuit) return true;
    return last && last == seq.back() && last->type == ResultInfoArenaTimestamp::TYPE_ARENA_END;
}

bool readSequence(const CFightResult& msg, std::vector<ResultInfoPtr>& seq) {
    try {
        if (!msg._zippedSequence) throw std::runtime_error("no sequence");
        seq = FightSequence::unzip(msg._zippedSequence->data, MAX_INFLATED_SEQUENCE);
        return true;
    } catch (const std::exception& e) {
        Utility::debugStatic("vt::zone::FightHandlers", std::string("战斗序列无法解析：") + e.what());
        return false;
    }
}

int32_t checkOf(const CFightResult& msg, const std::vector<ResultInfoPtr>& seq) {
    if (seq.empty() || !wellFormed(seq, msg.forceQuit)) return SFightServerAuth::CODE_ERROR_AUTH_EXCEPTION;
    if (msg.bWin && (msg.forceQuit || !winShownByRecords(seq))) return SFightServerAuth::CODE_ERROR_WIN_LOSE_MISMATCH;
    return SFightServerAuth::CODE_SUCCESS;
}

void onFightResult(ZoneRequest& req) {
    auto msg = req.as<CFightResult>();
    auto answer = std::make_shared<SFightServerAuth>();
    answer->guid = msg ? msg->guid : std::string();
    auto started = zone::started(req.server(), playerKey(req));
    if (!msg || !started || started->guid != msg->guid) {
        answer->code = SFightServerAuth::CODE_ERROR_AUTH_TASK_NOT_FOUND;
        req.reply(answer);
        return;
    }
    if (msg->instId.empty() || (!started->instId.empty() && started->instId != msg->instId)) {
        answer->code = SFightServerAuth::CODE_ERROR_INTANCE_DATA_NOT_FOUND;
        req.reply(answer);
        return;
    }
    std::vector<ResultInfoPtr> seq;
    if (!readSequence(*msg, seq)) {
        answer->code = SFightServerAuth::CODE_ERROR_AUTH_EXCEPTION;
        req.reply(answer);
        return;
    }
    answer->code = checkOf(*msg, seq);
    started->checked = true;
    started->win = answer->code == SFightServerAuth::CODE_SUCCESS && msg->bWin && !msg->forceQuit;
    started->lostAllies = alliesLost(seq);
    started->fightTimeMs = seq.empty() ? 0 : seq.back()->initFrame * MS_PER_ROUND;
    started->revives = static_cast<int32_t>(std::count_if(seq.begin(), seq.end(), [](const ResultInfoPtr& r) {
        return r && typeid(*r) == typeid(ResultInfoReviveAllies);
    }));
    // Only a stream that passed its check tells what it dealt.
    const auto damage = answer->code == SFightServerAuth::CODE_SUCCESS ? damageByUnit(seq) : std::nullopt;
    started->damages = damage.value_or(std::map<std::string, double>{});
    keep(req.server(), playerKey(req), *started);
    // One check per started fight: a result sent again after a re-login is answered the same way.
    req.reply(answer);
}

}  // namespace

int32_t checkFightSequence(const CFightResult& msg) {
    std::vector<ResultInfoPtr> seq;
    if (!readSequence(msg, seq)) return SFightServerAuth::CODE_ERROR_AUTH_EXCEPTION;
    return checkOf(msg, seq);
}

void registerFight(ZoneServer& server, const std::string& playerId, const std::string& guid,
                   const std::string& instId) {
    StartedFight f;
    f.guid = guid;
    f.instId = instId;
    keep(server, playerId, f);
}

std::optional<FightOutcome> fightOutcome(ZoneServer& server, const std::string& playerId, const std::string& guid) {
    auto f = started(server, playerId);
    if (!f || f->guid != guid || !f->checked) return std::nullopt;
    return FightOutcome{f->win, f->lostAllies, f->fightTimeMs, f->revives, f->damages};
}

const FeatureHandlers& fightHandlers() {
    static const FeatureHandlers h{
        "fight",
        {{CFightStart::MSG_NUM, &onFightStart}, {CFightResult::MSG_NUM, &onFightResult}},
        -1,
        nullptr,
        &registerFightMessageClasses,
    };
    return h;
}

}  // namespace vt::zone
