/*
 * Turns a move order into move records and, on arrival, looks for a fight. nextType holds the
 * order still to be taken up and currType_ the one being carried out; execute() moves the first
 * into the second. Reports from the walk come back through onMoving() and onMoveStopped(), which
 * either send the next leg or end the order. checkEnterFight() then finds a target and a skill,
 * and repeats itself by timer while either is lacking.
 */
#include "battle/rules/ai/line/AILineManualMove.h"

#include <cmath>

#include "battle/flow/msg/ResultInfoMove.h"
#include "battle/rules/AIAttackUtility.h"
#include "battle/rules/BattleUnit.h"
#include "battle/rules/IBattleStage.h"
#include "battle/rules/ai/AIStateController.h"
#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"

namespace vt {

// currType_ keeps its value after the walk ends, so the moving test is what tells a lane change
// under way from a finished one.
bool AILineManualMove::bChangingLine() const {
    BattleUnit* u = unit();
    return currType_ == MOVE_TYPE_CHANGE_LINE && u && u->bMoving();
}

void AILineManualMove::enter() {
    BaseState::enter();
    // Halts any earlier walk but leaves the order fields alone, since they were filled in before
    // the switch to this state.
    if (BattleUnit* u = unit()) AIAttackUtility::sendMoveMsg(*u, ResultInfoMove::TYPE_STOP_MOVING, id(), true);
}

void AILineManualMove::execute() {
    BattleUnit* u = unit();
    IBattleStage* stg = battleStg();
    if (!u || !stg) return;
    if (nextType == MOVE_TYPE_CHANGE_LINE) {
        // nextType stays set, so the waiting order is taken up on the first frame after the
        // present lane change ends.
        if (bChangingLine()) return;
        AIAttackUtility::sendMoveMsg(*u, ResultInfoMove::TYPE_STOP_MOVING, id(), false);
        AIAttackUtility::sendMoveMsg(*u, ResultInfoMove::TYPE_START_MOVING, id(), true, u->x(),
                                     stg->calculateLineCenterY(newLine));
        // Gives onMoving() its starting lane, so the lane animation is shown only when the unit's
        // line differs from the last one seen.
        lastLine_ = u->line;
        currType_ = MOVE_TYPE_CHANGE_LINE;
        nextType = 0;
    } else if (nextType == MOVE_TYPE_HORIZONTAL_MOVE) {
        if (bChangingLine()) return;
        if (currType_ == MOVE_TYPE_HORIZONTAL_MOVE && u->bMoving()) {
            if (!relocate) return;  // waits for the walk under way to end
            // Used up at once, so one relocate redirects the walk a single time.
            relocate = false;
        }
        currType_ = MOVE_TYPE_HORIZONTAL_MOVE;
        nextType = 0;
        moveLeg(false);
    }
}

bool AILineManualMove::moveLeg(bool skipWhereStanding) {
    BattleUnit* u = unit();
    IBattleStage* stg = battleStg();
    if (!u || !stg) return false;
    const int32_t lane = stg->calculateLine(destY);
    const double y = stg->calculateLineCenterY(lane);
    // Example: a unit at x 100 on lane 1 is ordered to x 400 on lane 3. The first leg goes to
    // (100, centre of lane 3); when it stops, the lanes match and the second leg goes to (400,
    // centre of lane 3).
    const double x = lane == u->line ? destX : u->x();
    // A leg that ends where the unit stands (the order's point is off the lane centre) is done: walking it
    // again would arrive at once, every frame.
    if (skipWhereStanding && !u->bMoving() && std::abs(u->x() - x) < 1 && std::abs(u->y() - y) < 1) return false;
    AIAttackUtility::sendMoveMsg(*u, u->bMoving() ? ResultInfoMove::TYPE_MOVE_TO_NEW_DESTINATION
                                                  : ResultInfoMove::TYPE_START_MOVING,
                                 id(), true, x, y);
    return true;
}

void AILineManualMove::onMoving() {
    BattleUnit* u = unit();
    IBattleStage* stg = battleStg();
    if (!u || !stg || currType_ != MOVE_TYPE_CHANGE_LINE) return;
    if (u->line != lastLine_) stg->showLaneAni(u->line);
    lastLine_ = u->line;
}

void AILineManualMove::arrived() {
    if (BattleUnit* u = unit()) u->playAction("01");
    // If another order came in during the walk, execute() takes it up next, and no fight is looked
    // for yet.
    if (nextType <= 0) checkEnterFight();
}

void AILineManualMove::onMoveStopped() {
    BattleUnit* u = unit();
    if (!u) return;
    if (currType_ == MOVE_TYPE_CHANGE_LINE) {
        arrived();
    } else if (currType_ == MOVE_TYPE_HORIZONTAL_MOVE) {
        // A point 12 off the lane centre never passes the first test, as walks end on the centre;
        // moveLeg(true) then returns false, and that ends the order.
        if ((std::abs(u->x() - destX) < 1 && std::abs(u->y() - destY) < 1) || !moveLeg(true)) arrived();
    }
}

void AILineManualMove::checkEnterFight() {
    BattleUnit* u = unit();
    IBattleStage* stg = battleStg();
    UnitHero* h = unitHero();
    if (!u || !stg || !h) return;
    // In a team fight only a unit with needSendSyncMsg() searches for a target and announces it.
    // Others go on with the target they already hold, or retry without one.
    if (stg->isTeamFight()) {
        if (h->needSendSyncMsg()) {
            if (h->currThreatTarget()) {
                control()->changeState(AI_STATE_TARGETING);
                return;
            }
            AIAttackUtility::locateTopThreat3Line(*u);
            if (BattleUnit* t = h->currThreatTarget())
                stg->sendSyncMsgLockTarget(stg->round(), u->uuid, t->uuid, AI_STATE_MANUAL_MOVE);
        }
    } else {
        if (h->currThreatTarget()) {
            control()->changeState(AI_STATE_TARGETING);
            return;
        }
        AIAttackUtility::locateTopThreat3Line(*u);
    }
    auto retry = [&](const char* reason) {
        if (!stg->bFinished()) {
            // Handles that have already fired are removed before each new one is added, so
            // repeated retries do not make the list grow.
            std::erase_if(fightChecks_, [](const TimerHandle& h) { return !h.pending(); });
            fightChecks_.push_back(GlobalTimer::instance().addOwnedDelayedCallback(
                TimerFn(this, &AILineManualMove::onFightCheckTimer), DELAY_OF_ENTER_TARGETING));
        } else {
            Utility::debug(this, reason);
            control()->changeState(AI_STATE_IDLE);
        }
    };
    BattleUnit* t = h->currThreatTarget();
    if (!t) {
        retry("无法锁定目标，进入Idle状态。。。");
        return;
    }
    AIAttackUtility::chooseSkill(*u);
    if (!h->currSkill) {
        retry("无法选中任何技能，进入Idle状态。。。");
        return;
    }
    if (AIAttackUtility::inRange3Line(*u, t, h->currSkill->skillRangeRect())) {
        control()->changeState(AI_STATE_TARGETING);
        return;
    }
    // A unit out of range goes to targeting at once when another unit is the manual leader. The
    // leader itself, or any unit when there is none, stays put for the delay first; entering a
    // state other than idle meanwhile cancels the scheduled change.
    const std::string leader = stg->manualLeaderId();
    if (!leader.empty() && leader != u->uuid) {
        control()->changeState(AI_STATE_TARGETING);
        return;
    }
    Utility::debug(this, "手动换线停止，延迟" + std::to_string(DELAY_OF_ENTER_TARGETING) + "帧之后进入自动战斗");
    control()->scheduleChangeState(AI_STATE_TARGETING, DELAY_OF_ENTER_TARGETING);
}

void AILineManualMove::onFightCheckTimer(const amf::Value&) {
    // After dispose() the controller is null and checkEnterFight() must not run.
    if (control()) checkEnterFight();
}

void AILineManualMove::exit() {
    nextType = 0;
    currType_ = 0;
    newLine = 0;
    destX = NO_POINT;
    destY = NO_POINT;
    relocate = false;
    // Moved out first: the state may be left from inside a retry that is running.
    auto gone = std::move(fightChecks_);
    fightChecks_.clear();
}

}  // namespace vt
