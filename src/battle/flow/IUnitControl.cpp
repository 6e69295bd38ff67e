#include "battle/flow/IUnitControl.h"

#include "battle/rules/BattleUnit.h"
#include "core/base/Utility.h"
#include "platform/runtime/Clock.h"

namespace vt {

namespace {
constexpr int32_t AI_STATE_IDLE = 1;
constexpr int32_t AI_STATE_ENTER_FIGHT = 5;

std::shared_ptr<IUnitControl>& slot() {
    static std::shared_ptr<IUnitControl> s = std::make_shared<IUnitControl>();
    return s;
}

}  // namespace

IUnitControl& IUnitControl::current() { return *slot(); }
void IUnitControl::install(std::shared_ptr<IUnitControl> c) { slot() = c ? std::move(c) : std::make_shared<IUnitControl>(); }

void IUnitControl::turnTo(BattleUnit& u, double x) { u.turnTo(x); }

void IUnitControl::changeAIState(BattleUnit& u, int32_t state) { u.changeAIState(state); }

int32_t IUnitControl::currAIState(const BattleUnit& u) const { return u.currAIState(); }

void IUnitControl::playAction(BattleUnit& u, const std::string& action, const std::vector<BattleUnit*>&) {
    u.playAction(action);
}

std::string IUnitControl::currAction(const BattleUnit& u) const { return u.currAction(); }

bool IUnitControl::isCurrActionStrikingOut(const BattleUnit& u) const {
    const std::string a = currAction(u);
    return a == "06" || a == "07" || a == "08";
}

void IUnitControl::playActionBeHit(BattleUnit& u, bool strikeOut, double distance, double x, double y) {
    if (!strikeOut) {
        playAction(u, "04", {});
        return;
    }
    playAction(u, "06", {});
    // The flight's end: away from the way it faces, or toward the point, or forward by the distance.
    if (distance > 0) u.setX(u.x() - u.direction * distance);
    else if (x != 0 || y != 0) u.setX(x);
    else u.setX(u.x() + u.direction * -distance);
}

void IUnitControl::moveTo(BattleUnit& u, double x, double y, Arrival onArrive) { u.moveTo(x, y, std::move(onArrive)); }

void IUnitControl::moveToNewDestination(BattleUnit& u, double x, double y) { u.moveToNewDestination(x, y); }

void IUnitControl::stopMoving(BattleUnit& u, bool playStand) { u.stopMoving(playStand); }

bool IUnitControl::bMoving(const BattleUnit& u) const { return u.bMoving(); }

void IUnitControl::pushAI(BattleUnit& u) { u.pushAI(); }

void IUnitControl::startFight(BattleUnit& u) { u.startFight(); }

void IUnitControl::stopFight(BattleUnit& u) { u.stopFight(); }

void IUnitControl::markDead(BattleUnit& u) { u.markDead(); }

void IUnitControl::revive(BattleUnit& u) {
    u.markDeadCalled = false;
    u.markDeadTimestamp = -1;
    u.setDieOut(false);
    playAction(u, "01", {});
}

void IUnitControl::playActionThen(BattleUnit& u, const std::string& action, std::function<void()> done) {
    playAction(u, action, {});
    if (done) done();
}

bool IUnitControl::leaveStage(BattleUnit& u, std::function<void()> done) {
    if (!u.unitHero || !u.unitHero->onStage) {
        Utility::debug(this, u.tagStr() + "已经离场了，不要反复调用离场方法！");
        return false;
    }
    playAction(u, "29", {});
    u.unitHero->onStage = false;
    if (done) done();
    return true;
}

bool IUnitControl::enterStage(BattleUnit& u, std::optional<std::pair<double, double>> at, std::function<void()> done) {
    if (!u.unitHero || u.unitHero->onStage) return false;
    if (at) {
        u.setX(at->first);
        u.setY(at->second);
    }
    u.unitHero->onStage = true;
    playAction(u, "11", {});
    if (done) done();
    return true;
}

void IUnitControl::suspendAttack(BattleUnit& u) {
    changeAIState(u, AI_STATE_IDLE);
    if (u.unitHero) u.unitHero->removeDelayedSkill();
    u.stopBuffAndDelayedEffect();
}

void IUnitControl::resumeAttack(BattleUnit& u) {
    changeAIState(u, AI_STATE_ENTER_FIGHT);
    u.resumeBuffAndDelayedEffect();
}

void IUnitControl::forget(const BattleUnit&) {}

}  // namespace vt
