#pragma once
// The battlefield of one block: the scene display with the battle's own layers inside it (aura, units with one
// effect layer per line, pets, hp bars, names, numbers, buffs, top-most), the depth sort, the camera (at once
// or as a tween), the black mask, the frozen numbers of a pause, the selection markers and the player's touches
// (tap an enemy to lock it, tap the ground to walk, swipe to change line).
//
// Life cycle: created per block while the battle loads; fitted the first time it is shown; initAniRes() once
// the common battle textures are loaded; units added at the block's start and removed at its end; disposed
// (with or without its atlases) when the battle moves on. The scene holds its units weakly: the battle owns them.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/SceneStage.h"
#include "battle/view/IBattleSceneStage.h"
#include "battle/view/IBattleSceneUnit.h"
#include "core/events/GlobalTimer.h"
#include "display/anim/MultiLayerMc.h"
#include "display/panel/GpuEventDispatcher.h"
#include "platform/gpu/Point.h"

namespace vt {

class BattleScene;
using BattleScenePtr = std::shared_ptr<BattleScene>;

class BattleScene : public SceneStage {
public:
    static constexpr double MOVE_SCENE_SPEED = 300;
    static constexpr double MOVE_SCENE_SPEED_HIGH = 1200;
    static constexpr const char* BLACK_MASK_NAME = "black_screen_mask";

    static BattleScenePtr create(double w, double h, double virtualScale = 1);
    ~BattleScene() override;

    void battleStg(IBattleSceneStage* stage) { battleStg_ = stage; }
    IBattleSceneStage* battleStg() const { return battleStg_; }
    // Builds the five markers from the common clips with the common battle atlas.
    void initAniRes(const TextureMapPtr& mapCommonRes);
    void onAdded() override;

    bool bPaused() const { return bPaused_; }
    double midLayerX() const { return layerMiddle()->x(); }
    bool bCameraMoving() const { return bCameraMoving_; }

    // Units (held weakly; the battle owns them).
    void addUnits(const std::vector<std::shared_ptr<IBattleSceneUnit>>& units);
    void addUnit(const std::shared_ptr<IBattleSceneUnit>& unit, bool skipDead = true);
    // One unit's display, bar, name and pet off the scene, none disposed.
    void removeUnit(IBattleSceneUnit& unit);
    void removeAllUnits();
    void sortMidLayer();
    std::vector<IBattleSceneUnit*> findNearbyUnits(const IBattleSceneUnit& beacon, double deltaXMin = -50,
                                                   double deltaXMax = 150, double deltaYMin = -50,
                                                   double deltaYMax = 50) const;
    void setBlockAddRemove(bool flag) override;

    // Clips and overlays, each put on top of its layer.
    void addActionEffect(const gpu::DisplayObjectPtr& eff, int32_t line);
    void addMc(const gpu::DisplayObjectPtr& ani);
    void addDamageNum(const gpu::DisplayObjectPtr& num, bool critical, bool healing);
    void addAniDodge(const gpu::DisplayObjectPtr& mc);
    void addBuffEffect(const gpu::DisplayObjectPtr& mc);
    void addAura(const gpu::DisplayObjectPtr& mc);
    void addLeaderSkill(const gpu::DisplayObjectPtr& mc) { toTop(layerFixedTop(), mc); }
    void addLeaderSkillCombined(const gpu::DisplayObjectPtr& mc) { toTop(layerFixedTop(), mc); }
    void addFightWave(const gpu::DisplayObjectPtr& mc) { toTop(layerFixedTop(), mc); }
    void addCasterTopEff(const gpu::DisplayObjectPtr& eff) { toTop(layerFixedTop(), eff); }
    void addTextBubble(const gpu::DisplayObjectPtr& disp) { toTop(layerTopMost_, disp); }
    void addEmoji(const gpu::DisplayObjectPtr& emoji) { toTop(layerTopMost_, emoji); }
    void moveToFront(const gpu::DisplayObjectPtr& obj) { toTop(layerTopMost_, obj); }
    // A unit's display to the top-most layer, keeping its clips running.
    void moveUnitToFront(IBattleSceneUnit& unit);
    void addBlackMask();
    void removeBlackMask();
    void freezeAllEffects();
    void defreezeAllEffects();

    // Markers.
    void markTarget(IBattleSceneUnit* unit);
    void checkClearTarget(const IBattleSceneUnit* unit);
    void clearTarget();
    void markManualAlly(const std::string& unitId);
    void showLaneAni(int32_t line);

    // Camera: the content x `destX` (scene pixels) to the left edge of the view.
    void moveCameraX(double destX, bool tween = false, const TimerFn& cb = nullptr,
                     const amf::Value& cbParam = amf::Null{}, bool highSpeed = false);
    void resetCameraDestX(double destX, bool highSpeed);

    // Coordinates.
    gpu::Point bgToUnit(double xx, double yy) const;
    gpu::Point unitToBg(double xx, double yy) const;
    gpu::Point unitPtToGlobal(const gpu::Point& pt) const;
    // Development builds with the scene detail switch: the stage boundary as a blue box of three bands.
    void showDebugInfo();

    // Touches in stage coordinates (bound to the touch surface; tests call them directly).
    void onTouchDown(double x, double y);
    void onTouchMove(double x, double y);
    void onTouchClick(double x, double y);

    void dispose() override;
    void disposeWithoutTextures();

    // Layers, for owners and tests.
    const gpu::SpritePtr& auraLayer() const { return midAuraLayer_; }
    const gpu::SpritePtr& unitLayer() const { return midUnitLayer_; }
    const gpu::SpritePtr& petLayer() const { return midPetLayer_; }
    const gpu::SpritePtr& effectLayerOfLine(int32_t line) const { return layerEffectList_[size_t(line)]; }
    const gpu::SpritePtr& hpLayer() const { return layerHp_; }
    const gpu::SpritePtr& nameLayer() const { return layerName_; }
    const gpu::SpritePtr& dmgNumLayer() const { return layerDmgNum_; }
    const gpu::SpritePtr& dmgNumCriticalLayer() const { return layerDmgNumCritical_; }
    const gpu::SpritePtr& buffLayer() const { return layerBuffEffect_; }
    const gpu::SpritePtr& topMostLayer() const { return layerTopMost_; }
    const MultiLayerMcPtr& aniSelfCircle() const { return aniSelfCircle_; }
    const MultiLayerMcPtr& aniEnemyCircle() const { return aniEnemyCircle_; }
    const MultiLayerMcPtr& aniClick() const { return aniClick_; }
    const MultiLayerMcPtr& aniClickLane() const { return aniClickLane_; }
    const MultiLayerMcPtr& aniSelectTarget() const { return aniSelectTarget_; }

protected:
    BattleScene(double w, double h, double virtualScale);

private:
    void buildLayers();
    static void toTop(const gpu::SpritePtr& layer, const gpu::DisplayObjectPtr& obj);
    std::shared_ptr<IBattleSceneUnit> unitOf(const gpu::DisplayObject* display) const;
    void cameraStep();
    void stopCamera();
    void onSelectTargetFinished(MultiLayerMc*, const amf::Value&);
    void onTouchDownFn(gpu::DisplayObject*, double x, double y) { onTouchDown(x, y); }
    void onTouchMoveFn(gpu::DisplayObject*, double x, double y) { onTouchMove(x, y); }
    void onTouchClickFn(gpu::DisplayObject*, double x, double y) { onTouchClick(x, y); }
    // -X - destX: the camera target in scene pixels, X the scene's centring offset.
    double cameraTarget(double destX) const;

    IBattleSceneStage* battleStg_ = nullptr;
    bool bCameraMoving_ = false;
    struct CameraContext {
        double destX = 0, speed = 0;
        TimerFn cb;
        amf::Value cbParam{amf::Null{}};
    };
    std::optional<CameraContext> cameraContext_;
    TimerHandle cameraEntry_;
    // The camera arrivals' calls, a frame after each arrival; they go with the scene.
    std::vector<TimerHandle> cameraArrivals_;
    bool bPaused_ = false;
    GpuEventDispatcherPtr eventDispatcher_;
    gpu::DisplayObjectPtr touchSurface_;
    MultiLayerMcPtr aniSelfCircle_, aniEnemyCircle_, aniClick_, aniClickLane_, aniSelectTarget_;
    std::weak_ptr<IBattleSceneUnit> targetUnit_;
    std::optional<gpu::Point> ptDown_;
    gpu::SpritePtr midAuraLayer_, midUnitLayer_, midPetLayer_;
    std::array<gpu::SpritePtr, 4> layerEffectList_;  // [1] to [3]
    gpu::SpritePtr layerHp_, layerName_, layerDmgNum_, layerDmgNumCritical_, layerBuffEffect_, layerTopMost_;
    std::map<const gpu::DisplayObject*, std::weak_ptr<IBattleSceneUnit>> units_;
    double virtualScale_;
    bool disposed_ = false;
    SceneInfoPtr keptInfo_;  // a disposal without atlases keeps them for a later one with them
};

}  // namespace vt
