/*
 * Puts a living unit into action "01" on entry, then polls hit stiffness and stunning each frame;
 * both must be clear before it leaves.
 */
#include "battle/rules/ai/StateDisabled.h"

#include "battle/rules/BattleUnit.h"
#include "battle/rules/ai/AIStateController.h"

namespace vt {

void StateDisabled::enter() {
    BaseState::enter();
    BattleUnit* u = unit();
    if (u && u->unitHero && !u->unitHero->isDead()) u->playAction("01");
}

void StateDisabled::execute() {
    UnitHero* h = unitHero();
    if (h && !h->checkHitStiff() && !h->checkStunning()) control()->changeState(AI_STATE_ENTER_FIGHT);
}

}  // namespace vt
