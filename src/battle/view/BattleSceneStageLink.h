#pragma once
// The running battle stage as its scenes, screen effects and cut-ins see it: state, boundary and lanes from the
// stage, units through the view's scene adapters, the player's moves handed to the stage (which refuses them
// while paused or frozen). Holds the stage weakly: a scene outliving its stage sees an idle battle.
#include <memory>

#include "battle/view/IBattleSceneStage.h"

namespace vt {

class BattleStage;
class BattleStageView;
class BattleUnit;

class BattleSceneStageLink : public IBattleSceneStage {
public:
    BattleSceneStageLink(std::weak_ptr<BattleStage> stage, BattleStageView& view) : stage_(std::move(stage)), view_(view) {}

    bool isFighting() const override;
    SceneBoundry boundry() const override;
    int32_t calculateLine(double yy) const override;
    double calculateLineTopY(int32_t line) const override;
    bool canChangeLine() const override;
    void changeUnitLine(int32_t dir) override;
    void lockTarget(IBattleSceneUnit* target, bool changeTargeting) override;
    void moveUnitTo(double destX, double destY, bool clearLockedTarget) override;
    IBattleSceneUnit* manualLeader() const override;
    std::vector<IBattleSceneUnit*> enemies() const override;
    IBattleSceneUnit* readUnit(const std::string& uuid) const override;
    void uiShowBoss(IBattleSceneUnit* unit) override;
    TextureMapPtr mapCommonRes() const override;
    gpu::TexturePtr readCommonTexture(const std::string& name) const override;
    void sortUnits() override;
    bool isPaused() const override;
    gpu::DisplayObjectPtr readHeroPortrait(const std::string& uuid) const override;

private:
    IBattleSceneUnit* adapt(BattleUnit* unit) const;
    std::weak_ptr<BattleStage> stage_;
    BattleStageView& view_;
};

}  // namespace vt
