// The battle's own messages: the start report (1008001) of the fight the mode handed out, and the result
// (1008002), checked against that fight and its record stream before the verdict (1008003). A fight is opened
// only by the mode that hands it out, with its stage: the enemies of the stage's last block, taken from the
// design when the fight is handed out, are what a claimed win must show beaten; the report's own account of
// which units are enemies, phantoms or of which block counts for nothing. The sequence is outside input: it is
// inflated within a bound and decoded by the codec's own limits, and a stream that cannot be read, does not
// belong to the started fight or its stage, is not well formed or claims a win its records do not show is
// answered with the matching failure code.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "HandlerTable.h"
#include "StageFights.h"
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
#include "battle/flow/stage/TriggerAction.h"
#include "core/base/Utility.h"
#include "platform/amf/Codec.h"

namespace vt::zone {

namespace {

// A battle's sequence is a few hundred kilobytes inflated; anything far above is refused, not inflated.
constexpr size_t MAX_INFLATED_SEQUENCE = 16u << 20;

// The fight a player was handed, kept in the store (a re-login, also after a restart, still finds it), with
// what its stage's design says a win must beat.
struct StartedFight : amf::Typed {
    std::string guid;
    std::string instId;
    bool staged = false;  // registered with its stage (a row without one shows no win)
    int32_t blocks = 0;  // the stage's block count
    bool survive = false;  // the last block is also won by outlasting the stage's time limit
    double timeLimitMs = -1;  // negative: none
    // The last block's enemies by unit id: each design its spawn may name with the damage that beats it ("" for
    // a unit there from the start, which no spawn record names).
    std::map<std::string, std::map<std::string, double>> enemies;
    std::vector<std::string> killable;  // enemies a trigger of the block kills with a kill record
    std::vector<std::string> closable;  // enemies whose spawn point a trigger may close before they spawn
    bool checked = false;  // the outcome below is its check's
    bool win = false;
    int32_t lostAllies = 0;
    double fightTimeMs = 0;
    int32_t revives = 0;  // revive records of an artifact trial, which that mode must have sold
    std::map<std::string, double> damages;  // net damage the records deal each unit
    void fields(amf::Fields& f) override {
        f("guid", guid);
        f("instId", instId);
        f("staged", staged);
        f("blocks", blocks);
        f("survive", survive);
        f("timeLimitMs", timeLimitMs);
        f("enemies", enemies);
        f("killable", killable);
        f("closable", closable);
        f("checked", checked);
        f("win", win);
        f("lostAllies", lostAllies);
        f("fightTimeMs", fightTimeMs);
        f("revives", revives);
        f("damages", damages);
    }
};
constexpr const char* STARTED = "fight.started";

bool listed(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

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

// The start report opens nothing: a guid no mode handed out stays unknown, and its result is refused.
void onFightStart(ZoneRequest& req) {
    auto msg = req.as<CFightStart>();
    if (!msg || msg->guid.empty()) return;
    auto f = started(req.server(), playerKey(req));
    if (!f || f->guid != msg->guid)
        req.server().log("#" + std::to_string(req.session().connection) + " start report of a fight not handed out: " +
                         msg->guid);
}

// The hit points a unit of that design starts a battle with (its total at the stage's factor); none when they
// are not a positive finite number.
std::optional<double> startingHp(const Hero& h, double hpFactor) {
    const double hp = h.readTotalAttribute(Hero::PROP_MAX_HP) * hpFactor;
    if (!std::isfinite(hp) || !(hp > 0)) return std::nullopt;
    return hp;
}

// The enemies of the stage's last block as its design places them, with what its triggers may do to them.
void placeEnemies(StartedFight& f, const FightStage& stage) {
    f.staged = true;
    const BaseInstanceDataPtr& design = stage.design;
    f.blocks = std::max(1, design ? design->readArenaBlockAmount() : 1);
    auto hpOf = [&](const std::string& unitId, std::optional<double> full) -> std::optional<double> {
        auto it = stage.startHp.find(unitId);
        if (it == stage.startHp.end()) return full;
        // The battle leaves out a unit that starts without hit points.
        if (!std::isfinite(it->second) || !(it->second > 0)) return std::nullopt;
        return it->second;
    };
    for (const HeroPtr& h : stage.rivals)
        if (h)
            if (auto hp = hpOf(h->id, startingHp(*h, stage.hpFactor))) f.enemies[h->id][""] = *hp;
    const int32_t last = f.blocks - 1;
    BaseArenaBlockPtr block = design ? design->readArenaBlock(last) : nullptr;
    if (!block) return;
    f.survive = block->mode == BaseArenaBlock::WIN_MODE_SURVIVE;
    f.timeLimitMs = design->timeLimit >= 0 ? design->timeLimit * 1000.0 : -1;
    // Killing every monster kills those on stage (1), those off it and the unborn (2), or every spawn point with
    // its monsters (0).
    bool killAll = false, closeAll = false;
    std::set<std::string> killedEntries, closedPortals;
    if (auto triggers = design->readTriggerList(last))
        for (const TriggerPtr& t : *triggers)
            for (const TriggerActionPtr& a : t ? t->actionList : std::vector<TriggerActionPtr>{}) {
                if (!a) continue;
                if (a->type == TriggerAction::TYPE_KILL_ALL_MONSTERS) {
                    killAll = true;
                    closeAll = closeAll || a->targetValueInt == 0 || a->targetValueInt == 2;
                } else if (a->type == TriggerAction::TYPE_KILL_MONSTER) {
                    killedEntries.insert(a->targetId);
                } else if (a->type == TriggerAction::TYPE_KILL_PORTAL) {
                    closedPortals.insert(a->targetId);
                }
            }
    for (size_t p = 0; p < block->portalList.size(); ++p) {
        const PortalPtr& portal = block->portalList[p];
        if (!portal) continue;
        const bool closed = closeAll || closedPortals.count(portal->id);
        for (size_t e = 0; e < portal->refreshList.size(); ++e) {
            const PortalSubjectPtr& entry = portal->refreshList[e];
            if (!entry || entry->refreshInterval < 0 || entry->objType != PortalSubject::OBJECT_TYPE_MONSTER) continue;
            const auto designs = design->readPossibleMonsterDatas(entry->objId);
            for (int32_t k = 0; k < entry->amount; ++k) {
                const std::string id =
                    std::to_string(last) + "_" + std::to_string(p) + "_" + std::to_string(e) + "_" + std::to_string(k);
                std::map<std::string, double> hps;
                for (const MonsterDataPtr& d : designs) {
                    if (!d) continue;
                    MonsterPtr m = d->createMonster(id);
                    if (auto hp = m ? hpOf(id, startingHp(*m, stage.hpFactor)) : std::nullopt) hps[d->id] = *hp;
                }
                // A spawn without a design the battle can build never joins it.
                if (hps.empty()) continue;
                f.enemies[id] = std::move(hps);
                if (closed || killAll || killedEntries.count(entry->id)) f.killable.push_back(id);
                if (closed) f.closable.push_back(id);
            }
        }
    }
}

// The damage less healing the records deal each unit, by unit id; none when an amount or a total is not finite
// (a NaN fails every comparison, so it would count an enemy as dead). Damage and healing are both written as
// amounts: healing is what an effect on the caster's own side records; reflected damage is the caster's.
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
            // What a target reflects lands on the caster.
            if (s->reflectDmgs && a->unitId)
                for (const auto& [id, amount] : *s->reflectDmgs) {
                    (void)id;
                    if (!std::isfinite(amount) || !std::isfinite(damage[*a->unitId] += amount)) return std::nullopt;
                }
        }
    }
    return damage;
}

// Whether the records beat every enemy the stage's last block has (or outlast a survival block's time limit).
// An enemy is beaten by damage (less healing) that reaches its hit points, or by a kill record where a trigger of
// the block kills it; one that never spawned only where a trigger closes its spawn point. A spawn record must
// name one of the designs its place may hold; one of a place the block does not have, or one that makes a
// design enemy a phantom or an ally, belongs to another fight. Every amount read must be finite.
bool winShownByRecords(const StartedFight& f, const std::vector<ResultInfoPtr>& seq) {
    if (!f.staged) return false;
    const std::string prefix = std::to_string(f.blocks - 1) + "_";
    std::map<std::string, std::string> spawned;  // unit id -> design id
    std::set<std::string> killed;
    for (const auto& r : seq) {
        if (auto n = std::dynamic_pointer_cast<ResultInfoNewMonster>(r)) {
            const std::string id = n->unitId.value_or("");
            auto enemy = f.enemies.find(id);
            if (enemy == f.enemies.end()) {
                if (!n->isAllyNpc && !n->isPhantom && id.rfind(prefix, 0) == 0) return false;
                continue;
            }
            const std::string design = n->monsterDataId.value_or("");
            if (n->isAllyNpc || n->isPhantom || design.empty() || !enemy->second.count(design)) return false;
            if (auto [at, fresh] = spawned.emplace(id, design); !fresh && at->second != design) return false;
        } else if (auto k = std::dynamic_pointer_cast<ResultInfoKillMonster>(r)) {
            if (k->unitId) killed.insert(*k->unitId);
        }
    }
    const auto damage = damageByUnit(seq);
    if (!damage) return false;
    if (f.survive && f.timeLimitMs >= 0 && !seq.empty() && seq.back()->initFrame * MS_PER_ROUND >= f.timeLimitMs)
        return true;
    if (f.enemies.empty()) return false;
    for (const auto& [id, designs] : f.enemies) {
        double hp = 0;
        if (auto s = spawned.find(id); s != spawned.end()) {
            hp = designs.at(s->second);
        } else if (auto present = designs.find(""); present != designs.end()) {
            hp = present->second;
        } else {
            if (listed(f.closable, id)) continue;
            return false;
        }
        if (killed.count(id) && listed(f.killable, id)) continue;
        const auto it = damage->find(id);
        const double dealt = it == damage->end() ? 0 : it->second;
        // Sums of many hits may round a little below the total they reach.
        if (!(dealt > 0) || dealt < hp * (1 - 1e-9)) return false;
    }
    return true;
}

// A sequence is well formed when its clock records pair up (every start and end answers an earlier stop), name
// blocks the stage has, and a finished battle ends with its end record.
bool wellFormed(const std::vector<ResultInfoPtr>& seq, bool forceQuit, int32_t blocks) {
    std::set<int32_t> stops;
    std::shared_ptr<ResultInfoArenaTimestamp> last;
    int32_t lastFrame = 0;
    for (const auto& r : seq) {
        if (r->initFrame < lastFrame) return false;
        lastFrame = r->initFrame;
        auto t = std::dynamic_pointer_cast<ResultInfoArenaTimestamp>(r);
        if (!t) continue;
        if (t->blockIdx < 0 || t->blockIdx >= blocks) return false;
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

int32_t checkOf(const StartedFight& f, const CFightResult& msg, const std::vector<ResultInfoPtr>& seq) {
    if (seq.empty() || !wellFormed(seq, msg.forceQuit, f.blocks))
        return SFightServerAuth::CODE_ERROR_AUTH_EXCEPTION;
    if (msg.bWin && (msg.forceQuit || !winShownByRecords(f, seq)))
        return SFightServerAuth::CODE_ERROR_WIN_LOSE_MISMATCH;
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
    // The stage is the one the fight was handed out for; a row without one matches no report.
    if (!started->staged || msg->instId.empty() || started->instId != msg->instId) {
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
    answer->code = checkOf(*started, *msg, seq);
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

int32_t checkFightSequence(const CFightResult& msg, const FightStage& stage) {
    if (msg.instId != stage.instId) return SFightServerAuth::CODE_ERROR_INTANCE_DATA_NOT_FOUND;
    StartedFight f;
    f.instId = stage.instId;
    placeEnemies(f, stage);
    std::vector<ResultInfoPtr> seq;
    if (!readSequence(msg, seq)) return SFightServerAuth::CODE_ERROR_AUTH_EXCEPTION;
    return checkOf(f, msg, seq);
}

void registerFight(ZoneServer& server, const std::string& playerId, const std::string& guid, const FightStage& stage) {
    StartedFight f;
    f.guid = guid;
    f.instId = stage.instId;
    placeEnemies(f, stage);
    keep(server, playerId, f);
}

std::map<std::string, FightEnemy> fightEnemies(ZoneServer& server, const std::string& playerId,
                                               const std::string& guid) {
    std::map<std::string, FightEnemy> out;
    auto f = started(server, playerId);
    if (!f || f->guid != guid) return out;
    for (const auto& [id, designs] : f->enemies)
        if (!designs.empty()) out[id] = FightEnemy{designs.begin()->first, designs.begin()->second};
    return out;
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
