/*
 * Looks up the unit, its hero and the stage through the controller on each call, so once dispose()
 * has cleared that pointer all three come back null.
 */
#include "battle/rules/ai/BaseState.h"

#include "battle/rules/BattleUnit.h"
#include "battle/rules/ai/AIStateController.h"

namespace vt {

BattleUnit* BaseState::unit() const { return control_ ? control_->unit() : nullptr; }

UnitHero* BaseState::unitHero() const {
    BattleUnit* u = unit();
    return u ? u->unitHero.get() : nullptr;
}

IBattleStage* BaseState::battleStg() const {
    BattleUnit* u = unit();
    return u ? u->battleStg : nullptr;
}

void BaseState::enter() {
    if (id() != AI_STATE_IDLE && control_) control_->removeDelayedChanges();
}

}  // namespace vt
