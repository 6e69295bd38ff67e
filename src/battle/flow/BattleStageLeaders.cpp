// The battle stage's services to its units (the HUD relays and the scene) and the player's moves of the
// manual leader.
#include "battle/flow/BattleArena.h"
#include "battle/flow/BattleStage.h"
#include "battle/flow/IStageView.h"
#include "battle/rules/BattleUnit.h"

namespace vt {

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

void BattleStage::addUnitToScene(BattleUnit& unit) {
    IStageView::current().addUnit(unit);
    sortUnits_ = true;
}

BattleUnit* BattleStage::readUnitBySlot(bool ally, int32_t slot, bool shouldBeOnStage) const {
    return arena_ ? arena_->readUnitBySlot(ally, slot, shouldBeOnStage) : nullptr;
}

std::vector<std::string> BattleStage::readAllyInstSkillIds() const {
    return instData_ ? instData_->allyPassiveSkillIds : std::vector<std::string>{};
}

std::vector<std::string> BattleStage::readEnemyInstSkillIds() const {
    return instData_ ? instData_->enemyPassiveSkillIds : std::vector<std::string>{};
}

namespace {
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
    if (movable(u)) u->forceMoveTo(destX, calculateLineCenterY(calculateLine(destY)), clearLockedTarget);
}

void BattleStage::lockTarget(BattleUnit* target, bool changeTargeting) {
    if (bPaused_ || freezeCamera_ || !arena_) return;
    if (!target || !target->unitHero || target->unitHero->isDead() || !target->unitHero->onStage) return;
    if (BattleUnit* u = arena_->manualLeader()) u->lockTarget(target->uuid, changeTargeting);
}

}  // namespace vt
