/*
 * Carries out orders to a unit by passing them to the unit itself, which holds the action,
 * movement and AI state; nothing is stored here between calls. Most methods forward directly, some
 * with their arguments reordered. Entering and leaving the stage are first checked against the
 * hero's onStage flag, and suspendAttack and resumeAttack combine several calls into a pair that
 * halts a unit's fighting and starts it again.
 */
#include "battle/flow/IUnitControl.h"

#include "battle/rules/BattleUnit.h"
#include "battle/rules/ai/AIStateController.h"
#include "core/base/Utility.h"
#include "platform/runtime/Clock.h"

namespace vt {

namespace {
constexpr int32_t AI_STATE_IDLE = 1;
constexpr int32_t AI_STATE_ENTER_FIGHT = 5;
}  // namespace

void IUnitControl::turnTo(BattleUnit& u, double x) { u.turnTo(x); }

void IUnitControl::changeAIState(BattleUnit& u, int32_t state) { u.changeAIState(state); }

int32_t IUnitControl::currAIState(const BattleUnit& u) const { return u.currAIState(); }

// The targets are ignored here: the unit gets the action's name alone.
void IUnitControl::playAction(BattleUnit& u, const std::string& action, const std::vector<BattleUnit*>&) {
    u.playAction(action);
}

std::string IUnitControl::currAction(const BattleUnit& u) const { return u.currAction(); }

bool IUnitControl::isCurrActionStrikingOut(const BattleUnit& u) const { return u.isCurrActionStrikingOut(); }

void IUnitControl::playActionBeHit(BattleUnit& u, bool strikeOut, double distance, double x, double y) {
    u.playActionBeHit(strikeOut, distance, x, y);
}

void IUnitControl::playHitFx(BattleUnit& u) { u.playHitFx(); }

void IUnitControl::showMiss(BattleUnit& target, double x, double y) {
    // A unit without a view shows no miss, and the call passes silently.
    if (target.view) target.view->showMiss(x, y);
}

void IUnitControl::setDummyActionId(BattleUnit& u, const std::string& id) { u.setDummyActionId(id); }

void IUnitControl::playActiveFrameEffects(BattleUnit& u, const std::vector<BattleUnit*>& targets,
                                          const std::string& group, bool withDamageFrame, const std::string& act) {
    // act is last in this signature but first in the unit's; both it and group are strings, so a
    // swap would still compile.
    u.playActiveFrameEffects(act, targets, group, withDamageFrame, true);
}

void IUnitControl::playDmgFrameEffects(BattleUnit& u, const std::vector<BattleUnit*>& targets,
                                       const std::string& group, const std::string& act) {
    u.playDmgFrameEffects(targets, act, group);
}

void IUnitControl::playAttackerShake(BattleUnit& u) { u.playAttackerShake(); }

void IUnitControl::playTargetShake(BattleUnit& u) { u.playTargetShake(); }

bool IUnitControl::hasTargetEffect(const BattleUnit& u, const std::string& group, const std::string& act) const {
    return u.hasTargetEffect(act, group);
}

void IUnitControl::playPetEffect(BattleUnit& u) { u.playPetEffect(); }

void IUnitControl::freezeActionAndEffect(BattleUnit& u) { u.freezeActionAndEffect(); }

void IUnitControl::defreezeActionAndEffect(BattleUnit& u) { u.defreezeActionAndEffect(); }

void IUnitControl::moveTo(BattleUnit& u, double x, double y, Arrival onArrive, Arrival onMoving) {
    u.moveTo(x, y, std::move(onArrive), std::move(onMoving));
}

void IUnitControl::moveToNewDestination(BattleUnit& u, double x, double y) { u.moveToNewDestination(x, y); }

void IUnitControl::stopMoving(BattleUnit& u, bool playStand) { u.stopMoving(playStand); }

bool IUnitControl::bMoving(const BattleUnit& u) const { return u.bMoving(); }

void IUnitControl::pushAI(BattleUnit& u) { u.pushAI(); }

void IUnitControl::startFight(BattleUnit& u) { u.startFight(); }

void IUnitControl::stopFight(BattleUnit& u) { u.stopFight(); }

void IUnitControl::markDead(BattleUnit& u) { u.markDead(); }

void IUnitControl::revive(BattleUnit& u) { u.revive(); }

void IUnitControl::playActionThen(BattleUnit& u, const std::string& action, std::function<void()> done) {
    u.playAction(action, std::move(done));
}

// On false, done is dropped without being run, so a caller waiting for it must check the result. A
// unit without a hero counts as having left.
bool IUnitControl::leaveStage(BattleUnit& u, std::function<void()> done) {
    if (!u.unitHero || !u.unitHero->onStage) {
        Utility::debug(this, u.tagStr() + "已经离场了，不要反复调用离场方法！");
        return false;
    }
    u.leaveStage(std::move(done));
    return true;
}

bool IUnitControl::enterStage(BattleUnit& u, std::optional<std::pair<double, double>> at, std::function<void()> done) {
    if (!u.unitHero || u.unitHero->onStage) return false;
    // Without a position the unit enters where it stands: at (300, 120) with at empty, it enters
    // at (300, 120). As in leaveStage, a refusal never runs done.
    u.enterStage(at ? at->first : u.x(), at ? at->second : u.y(), std::move(done));
    return true;
}

void IUnitControl::suspendAttack(BattleUnit& u) {
    // Idle keeps the state changes already scheduled; a suspended unit must not wake by one of them.
    if (u.aiControl) u.aiControl->removeDelayedChanges();
    changeAIState(u, AI_STATE_IDLE);
    // The hero's delayed skill goes too, as the idle state alone is not relied on to hold it back.
    if (u.unitHero) u.unitHero->removeDelayedSkill();
    u.stopBuffAndDelayedEffect();
}

// Nothing here puts back the scheduled state changes or the delayed skill that suspendAttack
// removed; the unit starts over from the enter-fight state, and only its buffs and delayed effects
// are resumed.
void IUnitControl::resumeAttack(BattleUnit& u) {
    changeAIState(u, AI_STATE_ENTER_FIGHT);
    u.resumeBuffAndDelayedEffect();
}

// skip is passed on by address, so the pointer is good only while the caller's list lives.
void IUnitControl::beatTheDead(BattleUnit& u, const std::vector<std::string>& skip) { u.beatTheDead(&skip); }

// Empty because no method here records anything about a unit.
void IUnitControl::forget(const BattleUnit&) {}

}  // namespace vt
