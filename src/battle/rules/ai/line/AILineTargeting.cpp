/*
 * Brings a unit from having no target to standing where its skill reaches one. enter() picks
 * target, skill and destination, and goes straight to attack if no walk is needed. Otherwise
 * execute() starts the walk on its first frame and afterwards redirects it whenever
 * needCheckThreat() asks for a fresh look. onMoveStopped() ends the walk in an attack, and exit()
 * clears the walk's state. When target or skill is lacking, the unit idles with a delayed return
 * to this state scheduled.
 */
#include "battle/rules/ai/line/AILineTargeting.h"

#include <cmath>

#include "battle/flow/msg/ResultInfoMove.h"
#include "battle/rules/AIAttackUtility.h"
#include "battle/rules/BattleUnit.h"
#include "battle/rules/IBattleStage.h"
#include "battle/rules/ai/AIStateController.h"
#include "core/base/Utility.h"
#include "platform/runtime/Clock.h"

namespace vt {

namespace {
bool lost(const BattleUnit* t) { return !t || !t->unitHero || t->unitHero->isDead() || !t->unitHero->onStage; }

// The comparisons are strict, so rectangles that merely touch do not overlap: a right edge at 50
// against a left edge at 50 gives false.
bool overlaps(const MRect& a, const MRect& b) {
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}
}  // namespace

void AILineTargeting::chooseTarget() {
    BattleUnit* u = unit();
    IBattleStage* stg = battleStg();
    if (!u || !u->unitHero || !stg) return;
    UnitHero& h = *u->unitHero;
    if (stg->isTeamFight()) {
        if (h.needSendSyncMsg()) {
            // The earlier id is kept so that a sync message goes out only when the target really
            // changes, not at every check.
            const std::string before = h.currThreatTargetId;
            if (!h.currThreatTarget()) AIAttackUtility::locateTopThreat3Line(*u);
            BattleUnit* t = h.currThreatTarget();
            if (t && t->uuid != before) stg->sendSyncMsgLockTarget(stg->round(), u->uuid, t->uuid, AI_STATE_TARGETING);
        } else {
            // A unit that does not send sync messages never searches by itself; it takes the
            // locked id as it is, even when that is empty.
            h.currThreatTargetId = lockedTargetId;
        }
        return;
    }
    if (!h.currThreatTarget()) AIAttackUtility::locateTopThreat3Line(*u);
}

bool AILineTargeting::needCheckThreat() {
    UnitHero* h = unitHero();
    if (!h) return false;
    if (lost(h->currThreatTarget())) {
        // Clearing the id lets the chooseTarget() call that follows search anew instead of holding
        // on to a dead or departed target.
        h->currThreatTargetId.clear();
        return true;
    }
    const int64_t now = runtime::Clock::processMs();
    // After a check at 1000 ms, a call at 1150 returns false; one at 1200 returns true and
    // restarts the interval.
    if (now - lastThreatCheck_ >= THREAT_CHECK_INTERVAL) {
        lastThreatCheck_ = now;
        return true;
    }
    return false;
}

std::optional<std::pair<double, double>> AILineTargeting::calculateDestPt() {
    BattleUnit* u = unit();
    IBattleStage* stg = battleStg();
    UnitHero* h = unitHero();
    BattleUnit* t = h ? h->currThreatTarget() : nullptr;
    if (!u || !stg || !t || !h->currSkill) {
        Utility::debug(this, "无法计算移动目标点，target: " + (t ? t->tagStr() : std::string("null")) +
                                 ", skill: " + (h && h->currSkill ? h->currSkill->dataId() : std::string("null")));
        // May be empty if no destination was found before, so callers must test the result.
        return dest_;
    }
    const MRect& range = h->currSkill->skillRangeRect();
    const MRect R = AIAttackUtility::calculateRange(*u, t, range, true);
    const MRect T = t->refRect();
    const std::pair<double, double> here{u->x(), u->y()};
    // Two ranges are used: the one made with false decides whether the unit may stay put, the one
    // made with true how far it has to walk.
    if (overlaps(AIAttackUtility::calculateRange(*u, t, range, false), T)) return here;
    auto approach = [&](const MRect& r) {
        // The extra 2 pushes the range past mere contact, which would not count as overlap. With
        // the target to the right, its left edge at 500 and the range's right edge at 380, dx is
        // 122; mirrored to the left it is -122.
        const double dx = t->x() > u->x() ? (T.left() - r.right()) + 2 : (T.right() - r.left()) - 2;
        return std::make_pair(u->x() + dx, stg->calculateLineCenterY(u->line));
    };
    auto laneChangePoint = [&]() -> std::pair<double, double> {
        const UnitHero& th = *t->unitHero;
        // When two units target each other from different lanes, the one with less threat stays
        // and lets the other come; if both changed lanes they could swap places and miss each
        // other again.
        if (h->threat() < th.threat() && h->currThreatTargetId == t->uuid && th.currThreatTargetId == u->uuid &&
            t->currAIState() == AI_STATE_TARGETING) {
            Utility::debug(this, "仇恨值小于目标" + u->tagStr() + " " + std::to_string(h->threat()) + ", " + t->tagStr() +
                                     " " + std::to_string(th.threat()));
            return here;
        }
        // Only the lane changes here; any sideways gap is left to a later calculation, once both
        // units share a line.
        return {u->x(), stg->calculateLineCenterY(t->line)};
    };
    if (u->line == t->line) {
        if (!overlaps(R, T)) return approach(R);
        // The wider test passed but the first one failed, so the unit turns towards its target
        // instead of walking. The throttle keeps repeated checks from turning it each time.
        if (!u->bMoving() && Utility::checkTimeout(turnThrottle_, "turnTo", 500)) u->turnTo(t->x());
        return here;
    }
    if (u->group == BattleUnit::UNIT_GROUP_RIGHT) {
        // S is the range moved to the target's height, so in effect only the horizontal reach is
        // compared. A right-side unit thus closes in along its own lane first and changes lane
        // once x is in reach; a left-side unit changes lane straight away.
        const MRect S(R.x, T.top(), R.width, R.height);
        if (overlaps(S, T)) return laneChangePoint();
        return approach(R);
    }
    return laneChangePoint();
}

bool AILineTargeting::onDestination() const {
    BattleUnit* u = unit();
    return u && dest_ && std::abs(u->x() - dest_->first) < DISTANCE_THRESHOLD &&
           std::abs(u->y() - dest_->second) < DISTANCE_THRESHOLD;
}

void AILineTargeting::retryLater(int32_t frames, const char* reason) {
    IBattleStage* stg = battleStg();
    if (stg && !stg->bFinished()) control()->scheduleChangeState(AI_STATE_TARGETING, frames);
    else Utility::debug(this, reason);
}

void AILineTargeting::enter() {
    BaseState::enter();
    chooseTarget();
    UnitHero* h = unitHero();
    BattleUnit* u = unit();
    if (!h || !u) return;
    if (!h->currThreatTarget()) {
        // The order matters: the delayed change is scheduled first, then idle is entered, whose
        // enter() leaves it pending.
        retryLater(15, "无法锁定目标，进入Idle状态。。。");
        control()->changeState(AI_STATE_IDLE);
        return;
    }
    // Starts the interval at the choice just made, so the first timed check comes a full 200 ms
    // later.
    lastThreatCheck_ = runtime::Clock::processMs();
    AIAttackUtility::chooseSkill(*u);
    if (!h->currSkill) {
        retryLater(15, "无法选中任何技能，进入Idle状态。。。");
        control()->changeState(AI_STATE_IDLE);
        return;
    }
    // A skill that needs no range check is used from where the unit stands, so no destination is
    // worked out.
    if (!h->bCurrSkillNeedRangeCheck()) {
        control()->changeState(AI_STATE_ATTACK);
        return;
    }
    dest_ = calculateDestPt();
    if (!dest_) {
        control()->changeState(AI_STATE_IDLE);
        return;
    }
    if (onDestination()) control()->changeState(AI_STATE_ATTACK);
}

void AILineTargeting::execute() {
    BattleUnit* u = unit();
    UnitHero* h = unitHero();
    if (!u || !h) return;
    // A unit that cannot walk would never arrive, so it goes to attack from its present place.
    if (u->moveSpeed() <= 0) {
        control()->changeState(AI_STATE_ATTACK);
        return;
    }
    if (!moving_) {
        if (!dest_) return;
        // The old walk is stopped before the new one starts; from then on moving_ makes later
        // frames send only changes of destination.
        AIAttackUtility::sendMoveMsg(*u, ResultInfoMove::TYPE_STOP_MOVING, id(), false);
        AIAttackUtility::sendMoveMsg(*u, ResultInfoMove::TYPE_START_MOVING, id(), true, dest_->first, dest_->second);
        moving_ = true;
        return;
    }
    if (!needCheckThreat()) return;
    chooseTarget();
    if (!h->currThreatTarget()) {
        retryLater(10, "无法锁定目标，进入Idle状态。。。");
        control()->changeState(AI_STATE_IDLE);
        return;
    }
    auto d = calculateDestPt();
    if (!d) {
        Utility::debug(this, "找不到移动目标点，切入Idle状态");
        control()->changeState(AI_STATE_IDLE);
        return;
    }
    dest_ = d;
    if (!onDestination())
        AIAttackUtility::sendMoveMsg(*u, ResultInfoMove::TYPE_MOVE_TO_NEW_DESTINATION, id(), true, d->first, d->second);
}

void AILineTargeting::onMoveStopped() {
    BattleUnit* u = unit();
    UnitHero* h = unitHero();
    if (!u || !h) return;
    u->playAction("01");
    if (lost(h->currThreatTarget())) control()->changeState(AI_STATE_TARGETING);
    else if (u->currAIState() != AI_STATE_ATTACK) control()->changeState(AI_STATE_ATTACK);
}

void AILineTargeting::exit() {
    moving_ = false;
    dest_.reset();
    BattleUnit* u = unit();
    if (!u) return;
    // A dead unit, or one already in action "01" or "29", is stopped without asking for the
    // standing action, which would replace what it is playing.
    const bool stand = !(u->currAction() == "29" || u->currAction() == "01" || (u->unitHero && u->unitHero->isDead()));
    AIAttackUtility::sendMoveMsg(*u, ResultInfoMove::TYPE_STOP_MOVING, id(), stand);
}

}  // namespace vt
