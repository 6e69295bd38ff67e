// The battle's own messages: the start report (1008001) of the fight the mode handed out, and the result
// (1008002), checked against that fight and its record stream before the verdict (1008003). A fight is opened
// only by the mode that hands it out, with its stage: the enemies of the stage's last block, taken from the
// design when the fight is handed out, are what a claimed win must show beaten; the report's own account of
// which units are enemies, phantoms or of which block counts for nothing. The sequence is outside input: it is
// inflated within a bound and decoded by the codec's own limits, and a stream that cannot be read, does not
// belong to the started fight or its stage, is not well formed or claims a win its records do not show is
// answered with the matching failure code. A win is shown only by hits the fight's own units could deal: the
// player's heroes of this fight with their stored figures, the stage's monsters, the line-up handed out, each
// hit within what its attacker's table and skills allow (HitBounds); and a stream paid once is not paid for
// another fight.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "HandlerTable.h"
#include "HitBounds.h"
#include "StageFights.h"
#include "ZoneServer.h"
#include "battle/flow/BattleStage.h"
#include "battle/flow/msg/CFightResult.h"
#include "battle/flow/msg/CFightStart.h"
#include "battle/flow/msg/EffectInfoBuff.h"
#include "battle/flow/msg/EffectInfoSkill.h"
#include "battle/flow/msg/FightMessageClasses.h"
#include "battle/flow/msg/ResultInfoArenaTimestamp.h"
#include "battle/flow/msg/ResultInfoBuffTriggered.h"
#include "battle/flow/msg/ResultInfoKillMonster.h"
#include "battle/flow/msg/ResultInfoNewMonster.h"
#include "battle/flow/msg/ResultInfoReviveAllies.h"
#include "battle/flow/msg/ResultInfoSkillActivated.h"
#include "battle/flow/msg/SFightServerAuth.h"
#include "battle/flow/stage/Monster.h"
#include "battle/flow/stage/MonsterData.h"
#include "battle/flow/stage/TriggerAction.h"
#include "core/base/Utility.h"
#include "model/hero/HeroManager.h"
#include "model/tables/RoziviContainer.h"
#include "model/tables/UserContainer.h"
#include "model/user/User.h"
#include "platform/amf/Codec.h"
#include "platform/digest/Digest.h"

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
    // Every place of every block by the unit id its spawn takes ("NPC_" first for the player's side), with the
    // designs it may hold: a spawn record must name one of them.
    std::map<std::string, std::vector<std::string>> places;
    std::vector<std::string> formation;  // the player's heroes the mode fields (none: any of the player's)
    std::map<std::string, UnitFiguresPtr> rivals;  // another player's line-up (and its phantom) by unit id
    std::map<std::string, UnitFiguresPtr> monsters;  // the figures of each monster design the places hold
    std::vector<std::string> allySkills, enemySkills;  // skills each side casts besides its units' own
    double hpFactor = 1;
    bool checked = false;  // the outcome below is its check's
    bool win = false;
    int32_t lostAllies = 0;
    double fightTimeMs = 0;
    int32_t revives = 0;  // revive records of an artifact trial, which that mode must have sold
    std::map<std::string, double> damages;  // net damage the records deal each unit
    std::string paidDigest;  // the digest of the stream this fight's win was checked with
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
        f("places", places);
        f("formation", formation);
        f("rivals", rivals);
        f("monsters", monsters);
        f("allySkills", allySkills);
        f("enemySkills", enemySkills);
        f("hpFactor", hpFactor);
        f("checked", checked);
        f("win", win);
        f("lostAllies", lostAllies);
        f("fightTimeMs", fightTimeMs);
        f("revives", revives);
        f("damages", damages);
        f("paidDigest", paidDigest);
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

// Every place of every block of the stage with the designs it may hold, by the id its unit takes.
void placeEveryBlock(StartedFight& f, const BaseInstanceData* design) {
    if (!design) return;
    for (int32_t b = 0; b < f.blocks; ++b) {
        BaseArenaBlockPtr block = design->readArenaBlock(b);
        if (!block) continue;
        for (size_t p = 0; p < block->portalList.size(); ++p) {
            const PortalPtr& portal = block->portalList[p];
            if (!portal) continue;
            for (size_t e = 0; e < portal->refreshList.size(); ++e) {
                const PortalSubjectPtr& entry = portal->refreshList[e];
                if (!entry) continue;
                const bool npc = entry->objType == PortalSubject::OBJECT_TYPE_ALLY_NPC;
                std::vector<std::string> designs;
                std::vector<MonsterDataPtr> held;
                if (npc) held.push_back(design->readMonsterData(entry->objId));
                else if (entry->objType == PortalSubject::OBJECT_TYPE_MONSTER)
                    held = design->readPossibleMonsterDatas(entry->objId);
                const std::string place = std::to_string(b) + "_" + std::to_string(p) + "_" + std::to_string(e) + "_";
                for (const MonsterDataPtr& d : held) {
                    MonsterPtr m = d ? d->createMonster(place + "0") : nullptr;
                    if (!m) continue;
                    designs.push_back(d->id);
                    if (!f.monsters.count(d->id)) f.monsters[d->id] = UnitFigures::of(*m, f.hpFactor);
                }
                if (designs.empty()) continue;
                for (int32_t k = 0; k < entry->amount; ++k)
                    f.places[std::string(npc ? "NPC_" : "") + place + std::to_string(k)] = designs;
            }
        }
    }
}

// The phantom the battle makes of the first hero of a side: its design at its level, star and step.
HeroPtr phantomOf(const Hero& first) {
    if (!first.dataId) return nullptr;
    return HeroManager::instance().createHero(*first.dataId, first.id + "_phantom", first.level, first.star,
                                              first.strengthen, nullptr);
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
    f.formation = stage.formation;
    f.hpFactor = stage.hpFactor;
    if (design) {
        f.allySkills = design->allyPassiveSkillIds;
        f.enemySkills = design->enemyPassiveSkillIds;
    }
    // The side's phantom unit casts the global skill.
    if (const auto& global = UserContainer::instance()->globalSkillId; global && !global->empty()) {
        f.allySkills.push_back(*global);
        f.enemySkills.push_back(*global);
    }
    placeEveryBlock(f, design.get());
    for (const HeroPtr& h : stage.rivals)
        if (h) f.rivals[h->id] = UnitFigures::of(*h, stage.hpFactor);
    for (const HeroPtr& h : stage.rivals)
        if (h) {
            if (HeroPtr p = phantomOf(*h)) f.rivals[p->id] = UnitFigures::of(*p, stage.hpFactor);
            break;
        }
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

// The buff design of one effect of a skill (or buff skill); none for another kind of effect.
std::shared_ptr<BuffEffectData> buffOf(const std::optional<std::string>& skillId, int32_t effIdx) {
    auto skills = SkillContainer::instance();
    SkillDataPtr d = skills->readSkillData(skillId);
    if (!d) d = skills->readBuffData(skillId);
    if (!d || !d->effectList || effIdx < 0 || size_t(effIdx) >= d->effectList->size()) return nullptr;
    return std::dynamic_pointer_cast<BuffEffectData>((*d->effectList)[size_t(effIdx)]);
}

// The units a fight's records may name, the side each fights on and the most one hit of each deals: the
// player's own heroes of this fight (the formation the mode fields, or any of the player's heroes when it names
// none) with their stored figures as the client computes them, the phantoms the battle makes, the monsters and
// allied helpers the stage's places hold, another player's line-up as it was handed out.
struct FightUnits {
    HitBounds bounds;
    std::set<std::string> allies;
    bool known(const std::string& id) const { return bounds.has(id); }
    double maxHit(const std::string& id) const { return bounds.maxHit(id).value_or(0); }
    void add(const std::string& id, const UnitFigures& figures, const std::vector<std::string>& sideSkills, bool ally) {
        bounds.addUnit(id, figures);
        for (const auto& s : sideSkills) bounds.addSkill(id, s, 1);
        if (ally) allies.insert(id);
    }
};

// One allied hero with its phantom (the battle makes the phantom of its first hero) and its pets' skills.
void addAlly(FightUnits& units, const StartedFight& f, const Hero& h, const std::vector<std::string>& petSkills) {
    auto figures = UnitFigures::of(h, f.hpFactor);
    for (const auto& s : petSkills) figures->skills.emplace(s, 1);
    units.add(h.id, *figures, f.allySkills, true);
    if (HeroPtr p = phantomOf(h)) units.add(p->id, *UnitFigures::of(*p, f.hpFactor), f.allySkills, true);
}

// The units of the fight; none when a spawn record names a place the stage lacks or a design its place cannot
// hold (such a stream belongs to another fight).
std::optional<FightUnits> unitsOf(const StartedFight& f, const DUserInfo* player, const std::vector<HeroPtr>& team,
                                  const std::vector<std::string>& ghostOwners, const std::vector<ResultInfoPtr>& seq) {
    FightUnits units;
    for (const auto& [id, figures] : f.rivals)
        if (figures) units.add(id, *figures, f.enemySkills, false);
    if (player) {
        auto owner = ownerOf(*player);
        std::vector<std::string> petSkills;
        if (owner->rozivi)
            for (const auto& pet : owner->rozivi->pets)
                if (pet)
                    if (auto d = RoziviContainer::instance()->readPetData(pet->index))
                        if (auto lv = d->readLevelData(pet->level)) petSkills.push_back(lv->skillId);
        for (const auto& [id, h] : owner->allHeroes)
            if (h && (f.formation.empty() || listed(f.formation, id))) addAlly(units, f, *h, petSkills);
    }
    for (const HeroPtr& h : team)
        if (h && !units.known(h->id)) addAlly(units, f, *h, {});
    for (const auto& owner : ghostOwners) {
        const std::string id = "ghost_" + owner;
        if (HeroPtr g = HeroManager::instance().createHero(BattleStage::GHOST_HERO_DATA_ID, id, 1, 1, 0, nullptr))
            units.add(id, *UnitFigures::of(*g, f.hpFactor), f.allySkills, true);
    }
    for (const auto& r : seq) {
        auto n = std::dynamic_pointer_cast<ResultInfoNewMonster>(r);
        if (!n || n->isPhantom || !n->unitId) continue;
        const std::string& id = *n->unitId;
        auto place = f.places.find(id);
        const std::string design = n->monsterDataId.value_or("");
        if (place == f.places.end() || !listed(place->second, design) || (id.rfind("NPC_", 0) == 0) != n->isAllyNpc)
            return std::nullopt;
        auto figures = f.monsters.find(design);
        if (figures == f.monsters.end() || !figures->second) return std::nullopt;
        if (!units.known(id))
            units.add(id, *figures->second, n->isAllyNpc ? f.allySkills : f.enemySkills, n->isAllyNpc);
    }
    units.bounds.seal();
    return units;
}

// The damage less healing the records deal each unit, by unit id; none when a record is not one the battle
// could have made: an amount that is not finite (a NaN fails every comparison, so it would count an enemy as
// dead), a hit by a unit the fight does not have or above what its attacker could deal, a hit on the
// attacker's own side (direct or over time alike), damage or healing over time of a skill its caster cannot cast.
// A negative amount never beats anyone: it counts nothing. Damage and healing are both written as amounts:
// healing is what an effect on the caster's own side records; reflected damage is the caster's, at most the share
// of the hit that any unit of the fight reflects.
std::optional<std::map<std::string, double>> damageByUnit(const std::vector<ResultInfoPtr>& seq,
                                                          const FightUnits& units) {
    // Sums of the bound's factors may round a little below the product the battle computed.
    constexpr double SLACK = 1 + 1e-9;
    std::map<std::string, double> damage;
    // The damage and healing over time each buff put on deals, by its serial id: its design and its caster.
    std::map<int32_t, std::pair<std::shared_ptr<BuffEffectData>, std::string>> overTime;
    // One amount of `caster` on `target`; false when the battle could not have dealt it, damage of any kind on
    // the caster's own side included.
    auto deal = [&](const std::string& caster, const std::string& target, double amount, bool harm) {
        if (!units.known(caster) || !std::isfinite(amount) || amount > units.maxHit(caster) * SLACK) return false;
        if (harm && units.known(target) && units.allies.count(target) == units.allies.count(caster)) return false;
        if (!(amount > 0)) return true;
        return std::isfinite(damage[target] += harm ? amount : -amount);
    };
    for (const auto& r : seq) {
        if (auto t = std::dynamic_pointer_cast<ResultInfoBuffTriggered>(r)) {
            if (!t->buffList || !t->unitId) continue;
            for (const auto& b : *t->buffList) {
                auto dot = b && b->phase == EffectInfoBuff::BUFF_PHASE_TRIGGER ? overTime.find(b->buffId) : overTime.end();
                if (dot == overTime.end()) continue;
                const bool harm = dot->second.first->buffType == BuffEffectData::BUFF_TYPE_DOT;
                if (!deal(dot->second.second, *t->unitId, b->propValue, harm)) return std::nullopt;
            }
            continue;
        }
        auto a = std::dynamic_pointer_cast<ResultInfoSkillActivated>(r);
        if (!a || !a->activatedEffects) continue;
        for (const auto& part : *a->activatedEffects) {
            if (auto b = std::dynamic_pointer_cast<EffectInfoBuff>(part)) {
                // A heal or damage over time acts once as it is put on when it acts at once or periodically.
                auto data = buffOf(a->skillDataId, b->effIdx);
                if (!data || !a->unitId || b->phase != EffectInfoBuff::BUFF_PHASE_ADDED ||
                    (data->buffType != BuffEffectData::BUFF_TYPE_DOT && data->buffType != BuffEffectData::BUFF_TYPE_HOT))
                    continue;
                // Its design is the caster's skill's: one the caster cannot cast is no record of this battle.
                if (!units.bounds.casts(*a->unitId, *a->skillDataId)) return std::nullopt;
                overTime[b->buffId] = {data, *a->unitId};
                if (data->activateType != BuffEffectData::ACTIVATE_TYPE_INSTANTLY &&
                    data->activateType != BuffEffectData::ACTIVATE_TYPE_PERIODICALLY)
                    continue;
                for (const auto& id : b->targetIDs.value_or(std::vector<std::string>{}))
                    if (!deal(*a->unitId, id, b->propValue, data->buffType == BuffEffectData::BUFF_TYPE_DOT))
                        return std::nullopt;
                continue;
            }
            auto s = std::dynamic_pointer_cast<EffectInfoSkill>(part);
            if (!s || (!s->damages && !s->reflectDmgs)) continue;
            if (!a->unitId || !units.known(*a->unitId)) return std::nullopt;
            const std::string& caster = *a->unitId;
            if (s->damages)
                for (const auto& [id, amount] : *s->damages)
                    if (!deal(caster, id, amount, s->isTargetEnemy)) return std::nullopt;
            // What a target reflects lands on the caster.
            if (s->reflectDmgs)
                for (const auto& [id, amount] : *s->reflectDmgs) {
                    if (!std::isfinite(amount) || amount > s->readDamage(id) * units.bounds.maxReflect() * SLACK)
                        return std::nullopt;
                    if (!(amount > 0)) continue;
                    if (!std::isfinite(damage[caster] += amount)) return std::nullopt;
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
bool winShownByRecords(const StartedFight& f, const std::vector<ResultInfoPtr>& seq,
                       const std::optional<std::map<std::string, double>>& damage) {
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

// The check of a readable stream: its code, and what it dealt each unit (none when its records are not the
// battle's own, which then tell nothing, also of a lost fight).
struct Checked {
    int32_t code = SFightServerAuth::CODE_SUCCESS;
    std::optional<std::map<std::string, double>> damage;
};

Checked checkOf(const StartedFight& f, const CFightResult& msg, const std::vector<ResultInfoPtr>& seq,
                const DUserInfo* player, const std::vector<HeroPtr>& team = {},
                const std::vector<std::string>& ghostOwners = {}) {
    Checked c;
    if (seq.empty() || !wellFormed(seq, msg.forceQuit, f.blocks)) {
        c.code = SFightServerAuth::CODE_ERROR_AUTH_EXCEPTION;
        return c;
    }
    if (auto units = unitsOf(f, player, team, ghostOwners, seq)) c.damage = damageByUnit(seq, *units);
    if (msg.bWin && (msg.forceQuit || !winShownByRecords(f, seq, c.damage)))
        c.code = SFightServerAuth::CODE_ERROR_WIN_LOSE_MISMATCH;
    return c;
}

// The streams of the wins a player was paid for, by a digest of their records as this server writes them, so
// that the same fight sent again for another fight of the same stage is not paid twice. The last few are kept.
constexpr const char* PAID = "fight.paid";
constexpr size_t PAID_KEPT = 64;

struct PaidStreams : amf::Typed {
    std::vector<std::string> digests;
    void fields(amf::Fields& f) override { f("digests", digests); }
};

// Written again by this server, so that the same records in another member order or compression match.
std::string digestOf(const std::vector<ResultInfoPtr>& seq) { return digest::toHex(digest::md5(FightSequence::zip(seq))); }

PaidStreams paidOf(ZoneServer& server, const std::string& playerId) {
    if (const std::vector<uint8_t>* bytes = server.store().state(PAID, playerId)) try {
            if (auto p = amf::decodeAs<PaidStreams>(*bytes)) return *p;
        } catch (const std::exception&) {
        }
    return PaidStreams{};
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
    auto user = req.user();
    Checked checked = checkOf(*started, *msg, seq, user.get());
    // The stream of a win paid for another fight is not this fight's; the same result sent again after a
    // re-login is.
    PaidStreams paid = paidOf(req.server(), playerKey(req));
    std::string digest;
    if (checked.code == SFightServerAuth::CODE_SUCCESS && msg->bWin && !msg->forceQuit) {
        digest = digestOf(seq);
        if (digest != started->paidDigest && listed(paid.digests, digest)) {
            req.server().log("#" + std::to_string(req.session().connection) + " fight " + msg->guid +
                             ": the stream of a win already paid");
            checked.code = SFightServerAuth::CODE_ERROR_WIN_LOSE_MISMATCH;
        }
    }
    answer->code = checked.code;
    started->checked = true;
    started->win = answer->code == SFightServerAuth::CODE_SUCCESS && msg->bWin && !msg->forceQuit;
    started->lostAllies = alliesLost(seq);
    started->fightTimeMs = seq.empty() ? 0 : seq.back()->initFrame * MS_PER_ROUND;
    started->revives = static_cast<int32_t>(std::count_if(seq.begin(), seq.end(), [](const ResultInfoPtr& r) {
        return r && typeid(*r) == typeid(ResultInfoReviveAllies);
    }));
    // Only a stream that passed its check tells what it dealt.
    started->damages = answer->code == SFightServerAuth::CODE_SUCCESS
                           ? checked.damage.value_or(std::map<std::string, double>{})
                           : std::map<std::string, double>{};
    if (started->win && started->paidDigest.empty()) {
        started->paidDigest = digest;
        paid.digests.push_back(digest);
        if (paid.digests.size() > PAID_KEPT)
            paid.digests.erase(paid.digests.begin(), paid.digests.end() - std::ptrdiff_t(PAID_KEPT));
        req.server().store().putState(PAID, playerKey(req), amf::encodeAs(std::make_shared<PaidStreams>(paid)));
    }
    keep(req.server(), playerKey(req), *started);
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
    return checkOf(f, msg, seq, nullptr, stage.allies, stage.ghostOwners).code;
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

std::map<std::string, double> fightAllies(ZoneServer& server, const DUserInfo& player, const std::string& guid) {
    std::map<std::string, double> out;
    auto f = started(server, player.id);
    if (!f || f->guid != guid) return out;
    if (auto units = unitsOf(*f, &player, {}, {}, {}))
        for (const auto& id : units->allies) out[id] = units->maxHit(id);
    return out;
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
