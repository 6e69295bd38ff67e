/*
 * Runs an attack as a cycle driven by firstAttack_. While it is true, execute() waits for the hero
 * to be ready and pre-casts the current skill; once false, later frames cast the pending effects
 * until none are left. Then nextAction() picks another skill and sets the flag again, or
 * checkChangeTargeting() hands the unit back.
 */
#include "battle/rules/ai/line/AILineAttack.h"

#include "battle/rules/AIAttackUtility.h"
#include "battle/rules/BattleUnit.h"
#include "battle/rules/IBattleStage.h"
#include "battle/rules/ai/AIStateController.h"
#include "platform/runtime/Clock.h"

namespace vt {

void AILineAttack::enter() {
    BaseState::enter();
    firstAttack_ = true;
}

bool AILineAttack::validTarget() const {
    UnitHero* h = unitHero();
    BattleUnit* u = unit();
    BattleUnit* t = h ? h->currThreatTarget() : nullptr;
    if (!u || !t || !t->unitHero || !t->unitHero->onStage || t->dieOut() || !h->currSkill) return false;
    return AIAttackUtility::inRange3Line(*u, t, h->currSkill->skillRangeRect());
}

void AILineAttack::execute() {
    BattleUnit* u = unit();
    UnitHero* h = unitHero();
    IBattleStage* stg = battleStg();
    if (!u || !h || !stg) return;
    if (firstAttack_) {
        if (h->checkAttackCD() || h->checkAttStiff()) return;
        UnitSkillPtr s = h->currSkill;
        if (!s) {
            checkChangeTargeting();
            return;
        }
        // Only a skill with bAutoChose set is held back for range; with it unset the cast goes
        // ahead wherever the target stands.
        if (h->bCurrSkillNeedRangeCheck() && s->bAutoChose &&
            !AIAttackUtility::inRange3Line(*u, h->currThreatTarget(), s->skillRangeRect())) {
            checkChangeTargeting();
            return;
        }
        stg->interpretFightResultInfos(AIAttackUtility::preCastSkill(*u, s));
        firstAttack_ = false;
        return;
    }
    // Tested before the pending effects, so a left-side unit's default skill with autoInterrupt
    // can be broken off while effects still wait.
    if (u->group == BattleUnit::UNIT_GROUP_LEFT && h->currSkill && h->currSkill == h->defaultSkill()) {
        auto d = h->currSkill->skillData();
        if (d && d->autoInterrupt && !validTarget()) {
            checkChangeTargeting();
            return;
        }
    }
    const auto& pending = h->delayedAttSkill;
    if (!pending || !pending->effList || pending->effList->empty()) {
        nextAction();
        return;
    }
    if (auto recs = AIAttackUtility::castSkill(*u)) stg->interpretFightResultInfos(*recs);
}

void AILineAttack::nextAction() {
    BattleUnit* u = unit();
    UnitHero* h = unitHero();
    IBattleStage* stg = battleStg();
    // The pointers are used untested here because execute(), the only caller, has already checked
    // them.
    if (h->checkAttackCD() || h->checkAttStiff()) return;
    BattleUnit* t = h->currThreatTarget();
    const bool lostTarget = !t || !t->unitHero || t->unitHero->isDead() || !t->unitHero->onStage;
    if (lostTarget || !h->currSkill || !h->currSkill->bAutoChose ||
        AIAttackUtility::needMove3Line(*u, t, h->currSkill->skillRangeRect(), stg->hasCombatUnits(u->group))) {
        checkChangeTargeting();
        return;
    }
    AIAttackUtility::chooseSkill(*u);
    if (!h->currSkill) {
        checkChangeTargeting();
        return;
    }
    firstAttack_ = true;
}

void AILineAttack::checkChangeTargeting() {
    IBattleStage* stg = battleStg();
    if (stg && stg->bFinished()) {
        control()->changeState(AI_STATE_IDLE);
        return;
    }
    const int64_t now = runtime::Clock::processMs();
    // With the interval at 0, a first call at 5000 ms stores 5000 and returns; a call at 5016
    // finds 16 >= 0 and switches. The stamp is cleared only in exit(), not by a successful cast.
    if (actionTimestamp_ == -1) {
        actionTimestamp_ = now;
        return;
    }
    if (now - actionTimestamp_ >= actionInterval_) control()->changeState(AI_STATE_TARGETING);
}

void AILineAttack::exit() {
    // Skill, target and waiting effects are dropped together, so nothing of this attack carries
    // over into the next state.
    if (UnitHero* h = unitHero()) {
        h->currSkill.reset();
        h->currThreatTargetId.clear();
        h->removeDelayedSkill();
    }
    actionTimestamp_ = -1;
}

}  // namespace vt
