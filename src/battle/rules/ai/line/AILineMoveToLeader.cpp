/*
 * Walks to the leader's x while keeping to the centre of the unit's own lane. enter() stores the
 * leader's id, and onMoving() compares it with the stage's current one before redirecting the
 * walk. On arrival the fight check of the manual move state is borrowed.
 */
#include "battle/rules/ai/line/AILineMoveToLeader.h"

#include <cmath>

#include "battle/flow/msg/ResultInfoMove.h"
#include "battle/rules/AIAttackUtility.h"
#include "battle/rules/BattleUnit.h"
#include "battle/rules/IBattleStage.h"
#include "battle/rules/ai/AIStateController.h"
#include "battle/rules/ai/line/AILineManualMove.h"

namespace vt {

void AILineMoveToLeader::enter() {
    BaseState::enter();
    BattleUnit* u = unit();
    IBattleStage* stg = battleStg();
    if (!u || !stg) return;
    leaderId_ = stg->manualLeaderId();
    BattleUnit* leader = leaderId_.empty() ? nullptr : stg->readUnit(leaderId_);
    // Without a leader on stage no walk is started from here.
    if (!leader || !leader->unitHero || !leader->unitHero->onStage) return;
    AIAttackUtility::sendMoveMsg(*u, ResultInfoMove::TYPE_STOP_MOVING, id(), false);
    AIAttackUtility::sendMoveMsg(*u, ResultInfoMove::TYPE_START_MOVING, id(), true, leader->x(),
                                 stg->calculateLineCenterY(u->line));
}

void AILineMoveToLeader::onMoving() {
    BattleUnit* u = unit();
    IBattleStage* stg = battleStg();
    // After a change of leader the walk is no longer redirected and keeps its last destination.
    if (!u || !stg || leaderId_.empty() || leaderId_ != stg->manualLeaderId()) return;
    BattleUnit* leader = stg->readUnit(leaderId_);
    // A gap under 5 sends no new record: with the leader at 303 and the unit at 300, the present
    // destination stands.
    if (!leader || !leader->unitHero || !leader->unitHero->onStage || std::abs(leader->x() - u->x()) < 5) return;
    AIAttackUtility::sendMoveMsg(*u, ResultInfoMove::TYPE_MOVE_TO_NEW_DESTINATION, id(), true, leader->x(),
                                 stg->calculateLineCenterY(u->line));
}

void AILineMoveToLeader::onMoveStopped() {
    if (BattleUnit* u = unit()) u->playAction("01");
    // The cast gives null if the controller has no such state or one of another type, and the
    // check is then skipped.
    if (auto* m = dynamic_cast<AILineManualMove*>(control()->getState(AI_STATE_MANUAL_MOVE))) m->checkEnterFight();
}

}  // namespace vt
