// The battle stage's services to its units (the HUD relays and the scene), rage, leaders and the player's moves,
// and the queue of manual skills.
#include "battle/flow/BattleArena.h"
#include "battle/flow/BattleStage.h"
#include "battle/flow/IStageView.h"
#include "battle/rules/AIAttackUtility.h"
#include "battle/rules/BattleUnit.h"
#include "core/base/Utility.h"
#include "model/hero/Skill.h"
#include "model/tables/SkillContainer.h"

#include <algorithm>

namespace vt {

// With no controller set, this relay and the four after it drop the update. Nothing is queued, so
// a controller attached later does not receive what was sent before.
void BattleStage::uiRefreshHp(const std::string& unitId, double ratio, bool boss) {
    if (controller_) controller_->uiRefreshHp(unitId, ratio, boss);
}

void BattleStage::uiRefreshPower(const std::string& unitId, double ratio, bool boss) {
    if (controller_) controller_->uiRefreshPower(unitId, ratio, boss);
}

void BattleStage::uiChangeHero(const std::string& unitId) {
    if (controller_) controller_->uiChangeHero(unitId);
}

void BattleStage::uiAddBuff(const std::string& unitId, const BattleBuffUiData& buff, bool boss) {
    if (controller_) controller_->uiAddBuff(unitId, buff, boss);
}

void BattleStage::uiRemoveBuff(const std::string& unitId, const std::string& buffId, bool boss) {
    if (controller_) controller_->uiRemoveBuff(unitId, buffId, boss);
}

void BattleStage::clearTargetMarker() { IStageView::get().clearTargetMarker(); }

void BattleStage::clearTargetMarkerOn(const std::string& unitId) {
    // An id that resolves to no unit is ignored; the view takes a reference, so the lookup has to
    // succeed first.
    if (BattleUnit* u = readUnit(unitId)) IStageView::get().clearTargetMarkerOn(*u);
}

void BattleStage::sortStep() { IStageView::get().sortMidLayer(); }

void BattleStage::sortUnitsNow() { IStageView::get().sortMidLayer(); }

void BattleStage::showLaneAni(int32_t lane) { IStageView::get().showLaneAni(lane); }

void BattleStage::showChatDialog(const std::string& text, const std::string& unitId) {
    BattleUnit* u = readUnit(unitId);
    if (!u) {
        Utility::debug(this, "没有找到战斗单元，聊天泡泡没有显示！！！");
        return;
    }
    IStageView::get().showChatBubble(*u, text);
}

void BattleStage::showChatEmoji(const std::string& texture, const std::string& atlas, const std::string& unitId) {
    BattleUnit* u = readUnit(unitId);
    if (!u) {
        Utility::debug(this, "没有找到战斗单元，聊天泡泡没有显示！！！");
        return;
    }
    IStageView::get().showChatEmoji(*u, texture, atlas);
}

void BattleStage::addUnitToScene(BattleUnit& unit) {
    IStageView::get().addUnit(unit);
    // Only raises the flag; no sorting happens in this call, unlike sortStep and sortUnitsNow,
    // which sort at once.
    sortUnits_ = true;
}

BattleUnit* BattleStage::readUnitBySlot(bool ally, int32_t slot, bool shouldBeOnStage) const {
    return arena_ ? arena_->readUnitBySlot(ally, slot, shouldBeOnStage) : nullptr;
}

// Returns a copy, so the caller's list is independent of instData_; without instance data the list
// is empty.
std::vector<std::string> BattleStage::readAllyInstSkillIds() const {
    return instData_ ? instData_->allyPassiveSkillIds : std::vector<std::string>{};
}

std::vector<std::string> BattleStage::readEnemyInstSkillIds() const {
    return instData_ ? instData_->enemyPassiveSkillIds : std::vector<std::string>{};
}

namespace {
// Move orders are refused while the leader skill is the current skill. The null checks let callers
// pass the result of manualLeader() directly.
bool movable(const BattleUnit* u) { return u && u->unitHero && !u->unitHero->isCurrSkillLeaderSkill(); }
}  // namespace

void BattleStage::changeUnitLine(int32_t dir) {
    if (bPaused_ || freezeCamera_ || !arena_) return;
    BattleUnit* u = arena_->manualLeader();
    if (movable(u)) u->changeLine(dir);
}

void BattleStage::moveUnitTo(double destX, double destY, bool clearLockedTarget) {
    if (bPaused_ || freezeCamera_ || !arena_) return;
    BattleUnit* u = arena_->manualLeader();
    // The x goes through as given, but destY is snapped: it is turned into a lane and then into
    // that lane's centre, so the unit never stops between lanes on this order.
    if (movable(u)) u->forceMoveTo(destX, calculateLineCenterY(calculateLine(destY)), clearLockedTarget);
}

void BattleStage::lockTarget(BattleUnit* target, bool changeTargeting) {
    if (bPaused_ || freezeCamera_ || !arena_) return;
    // Only a living target that is on stage can be locked. The leader is handed its uuid, not the
    // pointer.
    if (!target || !target->unitHero || target->unitHero->isDead() || !target->unitHero->onStage) return;
    if (BattleUnit* u = arena_->manualLeader()) u->lockTarget(target->uuid, changeTargeting);
}


// --- rage

void BattleStage::changeRage(int32_t delta, bool allySide) {
    // Worked example with maxFury_ 100 and furyCount_ 3: rage 80 with 1 bean plus 150 gives 230,
    // which becomes 30 with 3 beans. Rage 20 with 1 bean minus 50 gives -30, which one bean lifts
    // to 70 with 0 beans.
    if (delta == 0) return;
    RagePool& p = allySide ? allyPool_ : enemyPool_;
    // The sum is made in 64 bits so that a large delta cannot overflow before the clamp.
    int64_t v = static_cast<int64_t>(p.rage) + delta;
    // Full bars become beans and beans pay for a deficit, as far as the beans reach.
    if (delta > 0) {
        while (v >= maxFury_ && p.beans < furyCount_) {
            v -= maxFury_;
            ++p.beans;
        }
    } else {
        while (v < 0 && p.beans > 0) {
            v += maxFury_;
            --p.beans;
        }
    }
    // Catches what the beans could not absorb: with all beans filled the surplus is cut to a full
    // bar, and with none left a deficit ends at 0.
    p.rage = static_cast<int32_t>(std::clamp<int64_t>(v, 0, maxFury_));
    p.beans = std::clamp(p.beans, 0, furyCount_);
    // Only the ally pool is reported to the HUD. The cast keeps the ratio from being cut to 0 by
    // integer division.
    if (allySide && controller_) controller_->uiRefreshRage(static_cast<double>(p.rage) / maxFury_, p.beans);
}

namespace {
// Slots pair up into teams: 0 and 1 are team 0, 2 and 3 team 1, 4 and 5 team 2. A unit without a
// hero counts as team 0.
int32_t teamOf(const BattleUnit& u) { return u.unitHero ? u.unitHero->tcSlotsIdx() / 2 : 0; }
bool alive(const BattleUnit* u) { return u && u->unitHero && !u->unitHero->isDead(); }
}  // namespace

// The team whose turn it is has priority at once. Any other unit gets it only if no other living
// unit stands in the slots of that team or the next. With turn 2 the slots 4, 5, 0 and 1 are
// checked, so a unit of team 0 is also held back by its own living teammate.
bool BattleStage::isTopPriorityForRage(const BattleUnit& unit) const {
    const bool ally = unit.group == BattleUnit::UNIT_GROUP_LEFT;
    const int32_t turn = (ally ? allyPool_ : enemyPool_).turn;
    if (teamOf(unit) == turn) return true;
    for (int32_t team : {turn, (turn + 1) % 3})
        for (int32_t slot : {2 * team, 2 * team + 1}) {
            BattleUnit* other = readUnitBySlot(ally, slot, true);
            if (alive(other) && other != &unit) return false;
        }
    return true;
}

// Passes the turn to the team after the given unit's, wrapping from 2 to 0. Adding 3 before the
// second modulo keeps the result within 0 to 2 even for a negative team.
void BattleStage::increaseRageIdx(bool allySide, const BattleUnit& unit) {
    (allySide ? allyPool_ : enemyPool_).turn = ((teamOf(unit) + 1) % 3 + 3) % 3;
}

// --- leaders

void BattleStage::setChangingLeader(bool flag, int32_t delayMs) {
    // An immediate change drops any delayed one still pending, so an older timer cannot overwrite
    // the flag afterwards.
    if (delayMs <= 0) {
        leaderRelease_.reset();
        changingLeader_ = flag;
        if (controller_) controller_->uiChangingLeader(flag);
        return;
    }
    leaderRelease_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn([this, flag](const amf::Value&) {
                                                                         // The handle is let go first, because the nested
                                                                         // call resets leaderRelease_ while this very
                                                                         // callback is still running.
                                                                         leaderRelease_.release();
                                                                         setChangingLeader(flag, 0);
                                                                     }),
                                                                     delayMs, true);
}

void BattleStage::changeLeader(const std::string& unitId) {
    // changingLeader_ acts as a lock: a second swap is refused until setChangingLeader(false) has
    // run.
    if (bFinished_ || bPaused_ || changingLeader_ || !arena_) return;
    BattleUnit* leaving = readUnit(unitId);
    if (!leaving || !leaving->unitHero) return;
    if (leaving->unitHero->isCurrSkillLeaderSkill()) {
        if (controller_) controller_->uiClearChangingLeader();
        return;
    }
    // Passes false because the teammate to bring in need not be on stage.
    BattleUnit* entering = readUnitBySlot(true, leaving->unitHero->tcSlotsIdxTeammate(), false);
    if (!alive(entering) || entering == leaving) {
        setChangingLeader(false);
        return;
    }
    const bool wasManual = manualLeaderId() == leaving->uuid;
    const std::string enteringId = entering->uuid;
    // The swap runs over several callbacks, so they hold a weak stage and unit ids. Each one looks
    // its units up again instead of relying on pointers taken now.
    std::weak_ptr<BattleStage> weak = weak_from_this();
    leaving->leaveStage([weak, unitId, enteringId] {
        auto s = weak.lock();
        if (!s) return;
        // The entering unit takes the leaving one's place one frame after it has gone.
        s->leaderEnter_ = GlobalTimer::instance().addOwnedDelayedCallback(
            TimerFn([weak, unitId, enteringId](const amf::Value&) {
                auto st = weak.lock();
                if (!st) return;
                st->leaderEnter_.release();
                BattleUnit* out = st->readUnit(unitId);
                BattleUnit* in = st->readUnit(enteringId);
                if (!out || !in) return;
                in->enterStage(out->x(), out->y(), [weak, enteringId] {
                    auto s2 = weak.lock();
                    if (!s2) return;
                    BattleUnit* u = s2->readUnit(enteringId);
                    if (u && !s2->clockStopped()) u->changeAIState(5);
                    // The lock is released 100 ms after the entry has finished, not at the moment
                    // of entry.
                    if (s2->isFighting()) s2->setChangingLeader(false, 100);
                });
            }),
            1);
    });
    // Control moves to the teammate right away, before it has entered, and only if the leaving
    // unit was the one being controlled.
    if (wasManual) changeManualLeader(enteringId);
    setChangingLeader(true);
}

// With an id, that unit becomes the manual leader. Without one, the current leader is kept if it
// is alive and on stage, otherwise a replacement is chosen.
void BattleStage::changeManualLeader(const std::optional<std::string>& unitId) {
    if (bFinished_ || bPaused_ || !arena_) return;
    IStageView& view = IStageView::get();
    auto mark = [&](BattleUnit* u, bool showCard) {
        arena_->manualLeaderId(u->uuid);
        view.markManualAlly(u->uuid);
        if (showCard && controller_) controller_->uiChangeHero(u->uuid);
    };
    const std::string current = arena_->manualLeaderId();
    // A named unit is not checked for being on stage, which changeLeader needs when it names a
    // teammate still waiting to enter.
    if (unitId) {
        BattleUnit* u = readUnit(*unitId);
        if (!u) {
            Utility::debug(this, "找不到战斗单元：" + *unitId);
            return;
        }
        mark(u, true);
    } else if (current.empty()) {
        if (BattleUnit* first = arena_->readFirstManualLeader()) mark(first, false);
    } else if (BattleUnit* c = readUnit(current); !alive(c) || !c->unitHero->onStage) {
        // The teammate takes over (on stage or not) unless it is missing or dead; then the first by slot order.
        BattleUnit* mate = c ? readUnitBySlot(true, c->unitHero->tcSlotsIdxTeammate(), false) : nullptr;
        BattleUnit* next = alive(mate) ? mate : arena_->readFirstManualLeader();
        if (next) mark(next, true);
    } else {
        mark(c, true);
    }
    view.clearTargetMarker();
    // Read back from the arena, since the branches above may have marked a new leader or none.
    if (BattleUnit* led = arena_->manualLeader())
        if (controller_) controller_->uiSelectHero(led->uuid);
}

void BattleStage::chooseNewManualLeader() { changeManualLeader(std::nullopt); }

// --- manual skills

void BattleStage::castLeaderSkill(const std::string& unitId) {
    if (bFinished_ || bPaused_) return;
    BattleUnit* u = readUnit(unitId);
    if (!u || !u->unitHero) {
        Utility::debug(this, "找不到战斗单元：" + unitId + "，无法释放手动技能！");
        return;
    }
    UnitHero& h = *u->unitHero;
    const UnitSkillPtr& skill = h.leaderSkill();
    SkillDataPtr data = skill ? skill->skillData() : nullptr;
    // Team members of the left group skip the rage check here; for others the total must reach the
    // skill's cost.
    const bool affordable = data && ((u->group == BattleUnit::UNIT_GROUP_LEFT && h.isTeamMember()) ||
                                     totalRage() >= data->rageConsumed);
    if (!data || skill->isCDing() || h.checkStunning() || h.checkSilence() || !affordable) {
        Utility::debug(this, "不满足队长技释放的条件，队长技没有释放！");
        return;
    }
    skill->bAutoChose = false;
    // The cast is only queued; manualSkillStep carries it out. The entry shares ownership of the
    // unit, so it stays valid until then.
    manualSkills_.push_back(ManualSkill{std::static_pointer_cast<BattleUnit>(u->shared()), skill, nullptr});
    h.leaderSkillChose(true);
}

// Unlike castLeaderSkill, this ignores pause, cooldown, stun, silence and rage.
void BattleStage::castUnrelatedSkill(const std::string& unitId, const std::string& skillId, std::function<void()> done) {
    if (bFinished_) return;
    BattleUnit* u = readUnit(unitId);
    if (!u || !u->unitHero) {
        Utility::debug(this, "castUnrelatedSkill()，找不到战斗单元：" + unitId + "，无法释放技能！");
        return;
    }
    if (!SkillContainer::instance()->readSkillOrBuffData(skillId)) {
        Utility::debug(this, "castUnrelatedSkill()，找不到技能：" + skillId + "，无法释放技能！");
        return;
    }
    auto s = std::make_shared<Skill>();
    s->dataId = skillId;
    // A newly built skill never equals the hero's leader skill, so manualSkillStep leaves the
    // leader skill's chosen mark alone for it.
    auto skill = std::make_shared<UnitSkill>(s, u->scaleFactor);
    skill->bAutoChose = false;
    manualSkills_.push_back(ManualSkill{std::static_pointer_cast<BattleUnit>(u->shared()), skill, std::move(done)});
}

void BattleStage::manualSkillStep() {
    if (manualSkills_.empty()) return;
    std::vector<ManualSkill> queue;
    // Emptying the member first means that casts queued while the loop runs wait for the next step
    // and cannot disturb the iteration.
    queue.swap(manualSkills_);
    for (ManualSkill& m : queue) {
        BattleUnit* u = m.attacker.get();
        if (!u || !u->unitHero || !m.unitSkill) continue;
        UnitHero& h = *u->unitHero;
        u->changeAIState(1);
        h.clearAttackCDAndStiff();
        AIAttackUtility::locateTopThreat3Line(*u);
        // Must be set before the range check below, which asks about the current skill.
        h.currSkill = m.unitSkill;
        if (m.unitSkill == h.leaderSkill()) h.leaderSkillChose(false);
        if (!h.currThreatTarget() && h.bCurrSkillNeedRangeCheck()) {
            // Nobody in reach: only the skill's action plays, and the unit goes back to the fight after it.
            SkillDataPtr data = m.unitSkill->skillData();
            std::weak_ptr<BattleUnit> weak = m.attacker;
            u->playAction(data && data->resActionId ? *data->resActionId : std::string(), [weak] {
                if (auto unit = weak.lock()) unit->changeAIState(5);
            });
        } else {
            u->changeAIState(3);
        }
        if (m.cbCastFinished) {
            auto done = std::move(m.cbCastFinished);
            // Handles of timers that have already fired are removed here, so the list does not
            // grow with each cast.
            std::erase_if(castDelays_, [](const TimerHandle& t) { return !t.pending(); });
            // The finish callback runs after the skill's longest activation delay, whichever
            // branch was taken above.
            castDelays_.push_back(GlobalTimer::instance().addOwnedDelayedCallback(
                TimerFn([done](const amf::Value&) { done(); }), m.unitSkill->readMaxActivateFrame()));
        }
        Utility::debug(this, u->tagStr() + "释放了大招！！！");
    }
}

}  // namespace vt
