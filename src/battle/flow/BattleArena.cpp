/*
 * Keeps the units, spawn points, triggers and monster points of one block and answers questions
 * about them. Spawn points move one way between three maps, from inactive to active to dead.
 * getNewMonsters opens those whose condition holds and returns their monsters, and removeUnit
 * reports each dead monster back to its point, which retires once all its entries are dead. Those
 * retirements, the graveyard and the monster points in turn feed the conditions of points still
 * waiting. After dispose the stage pointer is null, so methods that use it test it first.
 */
#include "battle/flow/BattleArena.h"

#include <algorithm>
#include <cstdlib>

#include "battle/flow/BattleStage.h"
#include "battle/flow/BattleTrigger.h"
#include "battle/flow/IUnitControl.h"
#include "battle/flow/TriggerProcessor.h"
#include "battle/flow/msg/ResultInfoKillMonster.h"
#include "core/base/Utility.h"
#include "platform/runtime/Clock.h"

namespace vt {

namespace {
int64_t nowMs() { return runtime::Clock::processMs(); }
// A unit without a unitHero counts as dead, so code behind a true answer may use unitHero without
// testing it again.
bool alive(const BattleUnit& u) { return u.unitHero && !u.unitHero->isDead(); }
bool onStage(const BattleUnit& u) { return u.unitHero && u.unitHero->onStage; }
bool isGhost(const BattleUnit& u) { return u.unitHero && u.unitHero->isGhost; }
// Null for a unit whose hero is not a Monster, which is how removeUnit skips the spawn point work
// for ordinary heroes.
const Monster* monsterOf(const BattleUnit& u) {
    return u.unitHero ? dynamic_cast<const Monster*>(u.unitHero->hero().get()) : nullptr;
}
}  // namespace

BattleArena::BattleArena(BattleStage* stage, BaseArenaBlockPtr block,
                         const std::optional<std::vector<TriggerPtr>>& triggers)
    : stage_(stage), block_(std::move(block)), triggerProcessor_(std::make_unique<TriggerProcessor>(this)) {
    if (block_) {
        for (size_t i = 0; i < block_->portalList.size(); ++i) {
            const PortalPtr& p = block_->portalList[i];
            // A null entry is skipped but still uses up its index, so portalIdx stays equal to the
            // position in block_->portalList, which removeUnit relies on to find the point again.
            if (!p) continue;
            inactive_[p->id] = std::make_unique<BattlePortal>(p, static_cast<int32_t>(i), this);
        }
    }
    // Points without a waiting condition open here, before the fight starts; startFight later
    // resets their generation time.
    activationPass();
    if (triggers)
        for (const TriggerPtr& t : *triggers)
            if (t) inactiveTriggers_[t->id] = std::make_unique<BattleTrigger>(t);
}

BattleArena::~BattleArena() = default;

// Carried units are shared with the old arena, which still lists them. Its dispose therefore needs
// keepAllies set, or it would dispose units that now live here. Allied NPCs belong to their block
// and are disposed instead of carried.
void BattleArena::copyDataFrom(BattleArena& old) {
    for (const BattleUnitPtr& u : std::vector<BattleUnitPtr>(old.allies_)) {
        if (u->unitHero && u->unitHero->isAllyNpc()) {
            u->dispose();
            continue;
        }
        addUnit(u);
    }
    mapMonsterPoints_ = old.mapMonsterPoints_;
    monsterPoints_ = old.monsterPoints_;
    manualLeaderId_ = old.manualLeaderId_;
    randomMonsters_ = old.randomMonsters_;
}

void BattleArena::startFight() {
    // A start time other than 0 marks the fight as started. stopFight does not reset it, so an
    // arena can be started once.
    if (startTime_ != 0) {
        Utility::debug(this, "战斗已经开始，不能再调用startFight()了！");
        return;
    }
    startTime_ = nowMs();
    // Points opened in the constructor got their time then; moving it to the start of the fight
    // keeps the wait before the fight out of their spawn timing.
    for (auto& [id, p] : active_) p->lastGenerateTime(startTime_);
    IUnitControl& c = IUnitControl::get();
    for (const BattleUnitPtr& u : std::vector<BattleUnitPtr>(allies_)) c.startFight(*u);
    for (const BattleUnitPtr& u : std::vector<BattleUnitPtr>(enemies_)) c.startFight(*u);
}

void BattleArena::stopFight() {
    IUnitControl& c = IUnitControl::get();
    for (const BattleUnitPtr& u : std::vector<BattleUnitPtr>(allies_)) c.stopFight(*u);
    for (const BattleUnitPtr& u : std::vector<BattleUnitPtr>(enemies_)) c.stopFight(*u);
    for (auto& [id, p] : active_) p->suspend(true);
}

void BattleArena::dispose(bool keepAllies) {
    // Set before any unit is disposed, so that a removeUnit arriving from here on only drops the
    // unit from the index and its list, without touching spawn points or monster points.
    disposed_ = true;
    triggerProcessor_->detach();
    stage_ = nullptr;
    if (!keepAllies)
        for (const BattleUnitPtr& u : allies_) u->dispose();
    for (const BattleUnitPtr& u : enemies_) u->dispose();
    for (auto* set : {&inactive_, &active_, &dead_})
        for (auto& [id, p] : *set) p->dispose();
    inactive_.clear();
    active_.clear();
    dead_.clear();
    allies_.clear();
    enemies_.clear();
    index_.clear();
    entryToUnit_.clear();
    barriers_.clear();
    inactiveTriggers_.clear();
    activeTriggers_.clear();
}

// Splits the slot number by decimal places into block, portal (one digit), entry (two digits) and
// copy (two digits). The key "120304|m7" gives 1, 2, 3 and 4, and so stores "m7" under "1_2_3_4".
// That text must match what slotKey builds, because getNewMonsters looks the design up by it.
void BattleArena::mapRewards(const std::map<std::string, amf::Value>& rewards) {
    for (const auto& [key, value] : rewards) {
        (void)value;
        const size_t bar = key.find('|');
        const std::string slot = key.substr(0, bar);
        char* end = nullptr;
        // An empty slot is never parsed and leaves end null, so the test below has to check for
        // emptiness before it reads *end.
        const long long n0 = slot.empty() ? -1 : std::strtoll(slot.c_str(), &end, 10);
        // A key that names no slot would otherwise land on slot 0_0_0_0 and replace its monster.
        if (bar == std::string::npos || slot.empty() || *end != '\0' || n0 < 0 || n0 > INT32_MAX) {
            Utility::debug(this, "掉落表的键不是刷怪位置，已跳过：" + key);
            continue;
        }
        int64_t n = n0;
        const int64_t block = n / 100000;
        n %= 100000;
        const int64_t portal = n / 10000;
        n %= 10000;
        const int64_t entry = n / 100;
        const int64_t copy = n % 100;
        randomMonsters_[std::to_string(block) + "_" + std::to_string(portal) + "_" + std::to_string(entry) + "_" +
                        std::to_string(copy)] = key.substr(bar + 1);
    }
}

void BattleArena::suspend(bool flag) {
    for (auto& [id, p] : active_) p->suspend(flag);
}

// --- units

void BattleArena::addUnit(const BattleUnitPtr& unit) {
    if (!unit) return;
    if (unit->group == BattleUnit::UNIT_GROUP_LEFT) {
        allies_.push_back(unit);
        const bool member = unit->unitHero && unit->unitHero->isTeamMember();
        // Outside a team fight every unit on the left is the player's own; in a team fight those
        // flagged as team members are left out. calculateWhenUnitDead in the interpreter uses this
        // set to decide whether a kill earns rage.
        if (!(stage_ && stage_->isTeamFight()) || !member) ownHeroes_.insert(unit->uuid);
    } else {
        enemies_.push_back(unit);
        Utility::debug(this, "Arena 添加怪物：" + unit->uuid);
    }
    // Ids must be unique within the arena: a repeated one would replace the entry here while the
    // list kept both units.
    index_[unit->uuid] = unit;
}

BattleUnit* BattleArena::readUnit(const std::string& uuid) const {
    auto it = index_.find(uuid);
    return it == index_.end() ? nullptr : it->second.get();
}

BattleUnitPtr BattleArena::readUnitPtr(const std::string& uuid) const {
    auto it = index_.find(uuid);
    return it == index_.end() ? nullptr : it->second;
}

// Returns the first match in list order. With shouldBeOnStage false a unit that is off stage also
// matches, and in both cases a dead one does, so callers test for life themselves.
BattleUnit* BattleArena::readUnitBySlot(bool ally, int32_t slotIdx, bool shouldBeOnStage) const {
    for (const BattleUnitPtr& u : ally ? allies_ : enemies_) {
        if (!u->unitHero || u->unitHero->tcSlotsIdx() != slotIdx) continue;
        if (!shouldBeOnStage || onStage(*u)) return u.get();
    }
    return nullptr;
}

// The stored id outlives the leader's death or absence; the answer is null until that unit is both
// alive and on stage.
BattleUnit* BattleArena::manualLeader() const {
    BattleUnit* u = readUnit(manualLeaderId_);
    return u && alive(*u) && onStage(*u) ? u : nullptr;
}

BattleUnit* BattleArena::readFirstManualLeader() const {
    // The order is the preference: a living unit in slot 2 wins over one in slot 0.
    for (int32_t slot : {2, 3, 0, 1, 4, 5}) {
        BattleUnit* u = readUnitBySlot(true, slot, true);
        if (u && alive(*u)) return u;
    }
    return nullptr;
}

// Picks the latest death by timestamp among units already marked dead; on equal timestamps the one
// earlier in the list stays.
BattleUnit* BattleArena::readLastDeadAlly(const std::string& ownerId) const {
    BattleUnit* best = nullptr;
    for (const BattleUnitPtr& u : allies_) {
        if (!u->unitHero || u->unitHero->teamOwerId() != ownerId || alive(*u) || !u->markDeadCalled) continue;
        if (!best || u->markDeadTimestamp > best->markDeadTimestamp) best = u.get();
    }
    return best;
}

double BattleArena::readAllyCenterX() const {
    double sum = 0;
    int n = 0;
    for (const BattleUnitPtr& u : allies_)
        if (alive(*u) && onStage(*u)) {
            sum += u->x();
            ++n;
        }
    // Allies at 100 and 300 give 200. With nobody alive on stage the result is 0, which a caller
    // cannot tell from a real centre at 0.
    return n ? sum / n : 0;
}

// Group 1 reads the allies, any other value the enemies.
bool BattleArena::hasCombatUnits(int32_t group) const {
    for (const BattleUnitPtr& u : group == 1 ? allies_ : enemies_)
        if (alive(*u) && onStage(*u) && u->unitHero->isCombatUnit()) return true;
    return false;
}

void BattleArena::removeUnit(const BattleUnitPtr& unit) {
    if (!unit) return;
    index_.erase(unit->uuid);
    auto& list = unit->group == BattleUnit::UNIT_GROUP_LEFT ? allies_ : enemies_;
    list.erase(std::remove(list.begin(), list.end(), unit), list.end());
    if (disposed_) {
        Utility::debug(this, unit->uuid + "已经被析构，removeUnit()方法最后一步跳过不处理！！！");
        return;
    }
    const Monster* m = monsterOf(*unit);
    if (!m) return;
    // The index entry is already gone, so this set is what still lets conditionHolds know that the
    // monster died.
    graveyard_.insert(unit->uuid);
    std::string portalId;
    if (block_ && m->portalIdx >= 0 && static_cast<size_t>(m->portalIdx) < block_->portalList.size() &&
        block_->portalList[static_cast<size_t>(m->portalIdx)])
        portalId = block_->portalList[static_cast<size_t>(m->portalIdx)]->id;
    if (auto it = active_.find(portalId); it != active_.end()) {
        it->second->markDead(m->subjectIdx);
        // Moving the point to dead_ is what makes an all-dead condition that refers to it hold at
        // the next activation pass.
        if (it->second->allDead()) {
            dead_[portalId] = std::move(it->second);
            active_.erase(it);
        }
    } else if (!dead_.count(portalId)) {
        Utility::debug(this, "出现严重错误，怪物：" + unit->uuid + " 所属的刷怪点没找到：" + portalId);
    }
    // Allied NPCs are monsters too but earn no points. The fraction is cut off, so a table value
    // of 2.9 adds 2.
    if (unit->group != BattleUnit::UNIT_GROUP_LEFT && mapMonsterPoints_ && m->monsterDataId) {
        auto it = mapMonsterPoints_->find(*m->monsterDataId);
        if (it != mapMonsterPoints_->end()) changeMonsterPoints(static_cast<int32_t>(it->second));
    }
}

void BattleArena::killUnit(const std::string& unitId) {
    BattleUnit* u = readUnit(unitId);
    if (!u || !u->unitHero) return;
    // Takes one more than the unit has: 50 hit points change by -51. The unit stays in the lists
    // until removeUnit is called for it.
    u->unitHero->changeHp(-(u->unitHero->hp + 1));
    Utility::debug(this, "杀死战斗单位：" + u->tagStr());
}

void BattleArena::killMonstersByPortalIdx(int32_t portalIdx) {
    if (!stage_) return;
    // Ids are gathered first because interpreting a kill record may remove units from enemies_
    // during the walk.
    std::vector<std::string> ids;
    for (const BattleUnitPtr& u : enemies_) {
        const Monster* m = monsterOf(*u);
        if (m && m->portalIdx == portalIdx) ids.push_back(u->uuid);
    }
    for (const std::string& id : ids)
        stage_->interpretFightResultInfo(std::make_shared<ResultInfoKillMonster>(stage_->round(), id));
}

void BattleArena::resetAllAllyAttributes() {
    IUnitControl& c = IUnitControl::get();
    for (const BattleUnitPtr& u : allies_) {
        if (!u->unitHero || u->unitHero->isGhost) {
            u->cancelDeathTimers();  // a ghost stays as it is, but no earlier death removes it later
            continue;
        }
        c.revive(*u);
        u->unitHero->initAttributes(true);
        u->unitHero->delayedTargetEffects.clear();
        u->unitHero->resetSkillStatus();
        // Walks a copy, since removeBuff can change buffList under the loop.
        for (const auto& b : std::vector<UnitBuffEffectPtr>(u->unitHero->buffList)) u->removeBuff(b->uuid());
        c.playAction(*u, "01", {});
    }
}

// --- side tests

bool BattleArena::allyAllDead() const {
    // Ghosts and allied NPCs do not keep the side alive, and a living hero off stage does. An
    // empty list counts as all dead.
    for (const BattleUnitPtr& u : allies_)
        if (alive(*u) && !isGhost(*u) && !u->unitHero->isAllyNpc()) return false;
    return true;
}

bool BattleArena::enemyAllDead() const {
    for (const BattleUnitPtr& u : enemies_)
        if (alive(*u) && !isGhost(*u)) return false;
    // A point that has not opened counts as enemies still to come, even one that waits for a
    // trigger.
    if (!inactive_.empty()) return false;
    for (const auto& [id, p] : active_)
        if (p->hasMore()) return false;
    return true;
}

// Ghosts and NPCs with this owner count as living here, unlike in allyAllDead.
bool BattleArena::checkAllyDeadByOwner(const std::string& ownerId) const {
    for (const BattleUnitPtr& u : allies_)
        if (u->unitHero && u->unitHero->teamOwerId() == ownerId && alive(*u)) return false;
    return true;
}

int32_t BattleArena::aliveAllyCount() const {
    return static_cast<int32_t>(
        std::count_if(allies_.begin(), allies_.end(), [](const BattleUnitPtr& u) { return alive(*u) && onStage(*u); }));
}

int32_t BattleArena::aliveEnemyCount() const {
    return static_cast<int32_t>(
        std::count_if(enemies_.begin(), enemies_.end(), [](const BattleUnitPtr& u) { return alive(*u) && onStage(*u); }));
}

void BattleArena::changeMonsterPoints(int32_t pt) {
    monsterPoints_ += pt;
    if (monsterPoints_ > 0 && stage_ && stage_->controller()) stage_->controller()->uiRefreshPoint(monsterPoints_);
}

// --- spawn points

bool BattleArena::conditionHolds(BattlePortal& p) {
    // Answering can have an effect, see the hit point case, so ask only when a true answer leads
    // to activation, as activationPass does. A point without a condition takes the all-dead case
    // and does not hold.
    const PortalConditionPtr& c = p.portal ? p.portal->condition : nullptr;
    const int32_t type = c ? c->type : PortalCondition::TYPE_PORTAL_ALL_DEAD;
    switch (type) {
        case PortalCondition::TYPE_NONE: return true;
        case PortalCondition::TYPE_PORTAL_ALL_DEAD: return c && dead_.count(c->refObjId) > 0;
        case PortalCondition::TYPE_MONSTER_HP_BELOW: {
            // Not spawned yet means no; already in the graveyard means yes, whatever the
            // threshold. Otherwise the ratio must be at or under refValue: with 0.3, a ratio of
            // 0.25 holds and 0.4 does not.
            auto it = entryToUnit_.find(c->refObjId);
            if (it == entryToUnit_.end()) return false;
            if (graveyard_.count(it->second)) return true;
            BattleUnit* u = readUnit(it->second);
            if (!u || !u->unitHero || u->unitHero->hpRatio() > c->refValue) return false;
            if (stage_) stage_->removeHpFloorLater(u->uuid, c->refValue);
            return true;
        }
        case PortalCondition::TYPE_MONSTER_POINT: return monsterPoints_ >= c->refValue;
        // Such a point opens only through activatePortal.
        case PortalCondition::TYPE_TRIGGER: return false;
        default: Utility::debug(this, "无法识别的刷新点条件类型：" + std::to_string(type)); return false;
    }
}

void BattleArena::activationPass() {
    // Ids are collected before anything moves, because moving a point erases it from the map being
    // walked.
    std::vector<std::string> ids;
    for (auto& [id, p] : inactive_)
        if (conditionHolds(*p)) ids.push_back(id);
    for (const std::string& id : ids) {
        auto it = inactive_.find(id);
        if (it == inactive_.end()) continue;
        it->second->lastGenerateTime(nowMs());
        active_[id] = std::move(it->second);
        inactive_.erase(it);
    }
}

// Block 1, portal 2, entry 3 and copy 0 give "1_2_3_0", or "NPC_1_2_3_0" for an allied NPC. The
// prefix keeps the two kinds apart when both use the same numbers.
std::string BattleArena::slotKey(int32_t portalIdx, int32_t entryIdx, int32_t copy, bool npc) const {
    return std::string(npc ? "NPC_" : "") + std::to_string(stage_ ? stage_->blockIdx : 0) + "_" +
           std::to_string(portalIdx) + "_" + std::to_string(entryIdx) + "_" + std::to_string(copy);
}

// Points opened by the pass at the top can already spawn in the same call. The monsters are only
// created and returned; the caller has to add them with addUnit.
std::optional<std::vector<MonsterPtr>> BattleArena::getNewMonsters() {
    activationPass();
    std::vector<MonsterPtr> out;
    for (auto& [id, p] : active_) {
        auto subjects = p->generateSubjects();
        if (!subjects) continue;
        for (const PortalSubjectPtr& s : *subjects) {
            switch (s->objType) {
                case PortalSubject::OBJECT_TYPE_MONSTER:
                case PortalSubject::OBJECT_TYPE_ALLY_NPC: {
                    const bool npc = s->objType == PortalSubject::OBJECT_TYPE_ALLY_NPC;
                    for (int32_t k = 0; k < s->amount; ++k) {
                        const std::string key = slotKey(p->portalIdx, s->idx, k, npc);
                        std::string design = s->objId;
                        if (!npc)
                            if (auto r = randomMonsters_.find(key); r != randomMonsters_.end()) design = r->second;
                        MonsterPtr m = stage_ ? stage_->createMonster(design, key) : nullptr;
                        if (!m) continue;
                        m->portalIdx = p->portalIdx;
                        m->subjectIdx = s->idx;
                        if (npc) {
                            m->isAllyNpc = true;
                            m->battleIdx = -1;
                        }
                        if (p->conditionType() == PortalCondition::TYPE_TRIGGER) m->defaultAIState = p->defaultAIState;
                        out.push_back(m);
                        Utility::debug(this, "frame: " + std::to_string(stage_ ? stage_->round() : 0) +
                                                 (npc ? ", 产生己方NPC：" : ", 产生怪物：") + key + "|" + s->id);
                        // Each copy overwrites the one before, so with an amount of 3 a hit point
                        // condition on this entry watches copy 2.
                        entryToUnit_[s->id] = key;
                    }
                    break;
                }
                case PortalSubject::OBJECT_TYPE_INVISIBLE_BARRIER:
                    if (p->portal) barriers_.push_back(p->portal->randomRefreshPt(stage_ ? stage_->screenLeftX() : 0).x);
                    break;
                // Clears the barriers of all points, not just this one's. As points are visited by
                // id, barriers set later in the same call remain.
                case PortalSubject::OBJECT_TYPE_BARRIER_DESTRUCTOR: barriers_.clear(); break;
                default: Utility::debug(this, "无法识别的刷怪条目类型：" + std::to_string(s->objType));
            }
        }
    }
    if (out.empty()) return std::nullopt;
    return out;
}

BattlePortal* BattleArena::readPortal(const std::string& id) const {
    for (auto* set : {&inactive_, &active_, &dead_})
        if (auto it = set->find(id); it != set->end()) return it->second.get();
    return nullptr;
}

// Acts on inactive points only, so repeating it for an active or dead one changes nothing. The AI
// state is stored before the point opens because getNewMonsters hands it to the monsters.
void BattleArena::activatePortal(const std::string& id, int32_t defaultAIState) {
    auto it = inactive_.find(id);
    if (it == inactive_.end()) return;
    it->second->defaultAIState = defaultAIState;
    it->second->lastGenerateTime(nowMs());
    active_[id] = std::move(it->second);
    inactive_.erase(it);
}

void BattleArena::killPortal(const std::string& id) {
    for (auto* set : {&active_, &inactive_}) {
        auto it = set->find(id);
        if (it == set->end()) continue;
        std::unique_ptr<BattlePortal> p = std::move(it->second);
        set->erase(it);
        BattlePortal* raw = p.get();
        // Moved to dead_ before killAll, because the deaths it causes may come back through
        // removeUnit, which looks the point up there. The raw pointer stays valid since dead_ owns
        // the object.
        dead_[id] = std::move(p);
        raw->killAll();
        return;
    }
}

void BattleArena::killAllPortals(bool spawned, bool unborn) {
    (void)unborn;
    std::vector<std::string> ids;
    for (auto& [id, p] : active_) ids.push_back(id);
    for (auto& [id, p] : inactive_) ids.push_back(id);
    // With spawned set, every point is killed along with its monsters.
    if (spawned) {
        for (const std::string& id : ids) killPortal(id);
        return;
    }
    // Only the unborn: active points keep their monsters and end once those die.
    std::vector<std::string> activeIds;
    for (auto& [id, p] : active_) activeIds.push_back(id);
    for (const std::string& id : activeIds) {
        auto it = active_.find(id);
        it->second->killUnborn();
        if (it->second->allDead()) {
            dead_[id] = std::move(it->second);
            active_.erase(it);
        }
    }
    std::vector<std::string> inactiveIds;
    for (auto& [id, p] : inactive_) inactiveIds.push_back(id);
    for (const std::string& id : inactiveIds) killPortal(id);
}

void BattleArena::processTriggers() {
    if (disposed_) return;
    triggerProcessor_->process();
}

}  // namespace vt
