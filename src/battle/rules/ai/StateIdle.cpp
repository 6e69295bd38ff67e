/*
 * Starts action "01" only for a living unit not already playing it, so a running one is not
 * restarted.
 */
#include "battle/rules/ai/StateIdle.h"

#include "battle/rules/BattleUnit.h"

namespace vt {

void StateIdle::enter() {
    BaseState::enter();
    BattleUnit* u = unit();
    if (!u || !u->unitHero || u->unitHero->isDead() || u->currAction() == "01") return;
    u->playAction("01");
}

}  // namespace vt
