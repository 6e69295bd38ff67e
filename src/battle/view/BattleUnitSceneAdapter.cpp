/*
 * Answers the scene's questions about a battle unit by locking the weak reference afresh on each
 * call and reading the unit, its combat state or its view. Nothing is cached, so answers follow
 * the unit as it changes, and a unit already destroyed yields a neutral value instead of a
 * failure.
 */
#include "battle/view/BattleUnitSceneAdapter.h"

#include "battle/view/BattleUnitView.h"
#include "battle/view/unit/PetUnit.h"

namespace vt {

gpu::DisplayObjectPtr BattleUnitSceneAdapter::sceneDisplay() const { return unit_.lock(); }

bool BattleUnitSceneAdapter::onStage() const {
    auto u = unit_.lock();
    return u && u->unitHero && u->unitHero->onStage;
}

bool BattleUnitSceneAdapter::isDead() const {
    auto u = unit_.lock();
    // A missing unit or combat state counts as dead, unlike the other state queries, which answer
    // false then.
    return !u || !u->unitHero || u->unitHero->isDead();
}

bool BattleUnitSceneAdapter::isGhost() const {
    auto u = unit_.lock();
    return u && u->unitHero && u->unitHero->isGhost;
}

bool BattleUnitSceneAdapter::isMonster() const {
    auto u = unit_.lock();
    return u && u->unitHero && u->unitHero->isMonster();
}

bool BattleUnitSceneAdapter::isBoss() const {
    auto u = unit_.lock();
    return u && u->unitHero && u->unitHero->isBoss();
}

int32_t BattleUnitSceneAdapter::line() const {
    auto u = unit_.lock();
    // A unit that is gone reports line -1 here and group 0 below.
    return u ? u->line : -1;
}

int32_t BattleUnitSceneAdapter::group() const {
    auto u = unit_.lock();
    return u ? u->group : 0;
}

gpu::DisplayObjectPtr BattleUnitSceneAdapter::uiHp() const {
    auto u = unit_.lock();
    auto* v = u ? dynamic_cast<BattleUnitView*>(u->view.get()) : nullptr;
    // Null until the view has built its bars, and again after they were disposed, so the plain bar
    // made by the view's constructor is not handed out.
    return v && v->barsBuilt() ? v->hpBar() : nullptr;
}

gpu::DisplayObjectPtr BattleUnitSceneAdapter::uiNameSp() const {
    auto u = unit_.lock();
    auto* v = u ? dynamic_cast<BattleUnitView*>(u->view.get()) : nullptr;
    return v ? v->nameHolder() : nullptr;
}

gpu::DisplayObjectPtr BattleUnitSceneAdapter::pet() const {
    auto u = unit_.lock();
    auto* v = u ? dynamic_cast<BattleUnitView*>(u->view.get()) : nullptr;
    return v ? v->petUnit() : nullptr;
}

void BattleUnitSceneAdapter::refreshBuffEffect() {
    if (auto u = unit_.lock()) u->refreshBuffEffect();
}

void BattleUnitSceneAdapter::replaceAttachments() {
    // Writes the unit's own y back to it, so that whatever its setter does besides moving runs
    // again.
    if (auto u = unit_.lock()) u->setY(u->y());
}

std::string BattleUnitSceneAdapter::tagStr() const {
    auto u = unit_.lock();
    return u ? u->tagStr() : "";
}

std::string BattleUnitSceneAdapter::uuid() const {
    auto u = unit_.lock();
    return u ? u->uuid : "";
}

std::string BattleUnitSceneAdapter::resId() const {
    auto u = unit_.lock();
    return u && u->unitHero ? u->unitHero->resId() : "";
}

}  // namespace vt
