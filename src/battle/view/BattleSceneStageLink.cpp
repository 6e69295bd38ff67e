/*
 * Answers scene-side questions by locking the weak stage for the length of one call and giving a
 * neutral value when it is gone: false, null, an empty list, lane 1. Units leave as adapters owned
 * by the view and come back as uuids, which are resolved to the stage's own unit before the stage
 * is told anything. The common textures come from the view alone, so they do not depend on the
 * stage.
 */
#include "battle/view/BattleSceneStageLink.h"

#include "battle/flow/BattleStage.h"
#include "battle/flow/IFightController.h"
#include "battle/rules/BattleUnit.h"
#include "battle/view/BattleStageView.h"
#include "battle/view/BattleUnitView.h"
#include "display/texture/TextureManager.h"

namespace vt {

bool BattleSceneStageLink::isFighting() const {
    auto s = stage_.lock();
    return s && !s->bFinished() && s->heartBeatRunning();
}

SceneBoundry BattleSceneStageLink::boundry() const {
    auto s = stage_.lock();
    if (!s) return {};
    const MRect r = s->boundry();
    // Filled by position, in the order top, bottom, left, right; the rectangle's width and height
    // are not passed on.
    return SceneBoundry{r.top(), r.bottom(), r.left(), r.right()};
}

int32_t BattleSceneStageLink::calculateLine(double yy) const {
    auto s = stage_.lock();
    return s ? s->calculateLine(yy) : 1;
}

double BattleSceneStageLink::calculateLineTopY(int32_t line) const {
    auto s = stage_.lock();
    return s ? s->calculateLineTopY(line) : 0;
}

bool BattleSceneStageLink::canChangeLine() const {
    auto s = stage_.lock();
    return s && s->canChangeLine();
}

void BattleSceneStageLink::changeUnitLine(int32_t dir) {
    if (auto s = stage_.lock()) s->changeUnitLine(dir);
}

void BattleSceneStageLink::lockTarget(IBattleSceneUnit* target, bool changeTargeting) {
    auto s = stage_.lock();
    if (!s || !target) return;
    s->lockTarget(s->readUnit(target->uuid()), changeTargeting);
}

void BattleSceneStageLink::moveUnitTo(double destX, double destY, bool clearLockedTarget) {
    if (auto s = stage_.lock()) s->moveUnitTo(destX, destY, clearLockedTarget);
}

// The view makes the adapter on first request and owns it. The raw pointer lasts only until the
// view drops or replaces that record, so it should not be kept.
IBattleSceneUnit* BattleSceneStageLink::adapt(BattleUnit* unit) const { return unit ? view_.adapterOf(*unit) : nullptr; }

IBattleSceneUnit* BattleSceneStageLink::manualLeader() const {
    auto s = stage_.lock();
    if (!s) return nullptr;
    // An empty id means no unit is led by hand, so no look-up is made.
    const std::string id = s->manualLeaderId();
    return id.empty() ? nullptr : adapt(s->readUnit(id));
}

std::vector<IBattleSceneUnit*> BattleSceneStageLink::enemies() const {
    std::vector<IBattleSceneUnit*> out;
    auto s = stage_.lock();
    if (!s) return out;
    for (const auto& u : s->enemies())
        if (IBattleSceneUnit* a = adapt(u.get())) out.push_back(a);
    return out;
}

IBattleSceneUnit* BattleSceneStageLink::readUnit(const std::string& uuid) const {
    auto s = stage_.lock();
    return s ? adapt(s->readUnit(uuid)) : nullptr;
}

void BattleSceneStageLink::uiShowBoss(IBattleSceneUnit* unit) {
    auto s = stage_.lock();
    if (!s || !unit || !s->controller()) return;
    if (BattleUnit* u = s->readUnit(unit->uuid())) s->controller()->uiShowBoss(*u);
}

TextureMapPtr BattleSceneStageLink::mapCommonRes() const { return view_.mapCommonRes(); }

gpu::TexturePtr BattleSceneStageLink::readCommonTexture(const std::string& name) const {
    const TextureMapPtr& map = view_.mapCommonRes();
    if (!map) return nullptr;
    // The map leads from a texture name to its atlas, and both are needed to fetch the texture.
    auto it = map->find(name);
    return it == map->end() ? nullptr : TextureManager::instance().getTexture(it->second, name);
}

void BattleSceneStageLink::sortUnits() {
    if (auto s = stage_.lock()) s->sortUnits();
}

bool BattleSceneStageLink::isPaused() const {
    auto s = stage_.lock();
    return s && s->bPaused();
}

gpu::DisplayObjectPtr BattleSceneStageLink::readHeroPortrait(const std::string& uuid) const {
    auto s = stage_.lock();
    BattleUnit* u = s ? s->readUnit(uuid) : nullptr;
    // Null for a unit with no figure yet as well as for one with another kind of view.
    auto* v = u ? dynamic_cast<BattleUnitView*>(u->view.get()) : nullptr;
    return v ? v->portrait() : nullptr;
}

}  // namespace vt
