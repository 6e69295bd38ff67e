#pragma once
// What the battle scene, the screen effects and the cut-ins ask of the running battle: its state, its
// boundary and lines, the player's hero and the enemies, and the hero's moves the scene's touches ask for.
// The battle stage implements it; tests use a small fake.
#include <cstdint>
#include <string>
#include <vector>

#include "display/texture/TextureLoaderContext.h"
#include "platform/gpu/DisplayObject.h"
#include "platform/gpu/Texture.h"

namespace vt {

class IBattleSceneUnit;

// The walkable rectangle of a block, in background coordinates.
struct SceneBoundry {
    double top = 0, bottom = 0, left = 0, right = 0;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

class IBattleSceneStage {
public:
    virtual ~IBattleSceneStage() = default;
    // Not finished and its frame loop scheduled (also while paused).
    virtual bool isFighting() const = 0;
    virtual SceneBoundry boundry() const = 0;
    // The line (1 to 3) of a unit-coordinate y, and the unit-coordinate y of a line's top.
    virtual int32_t calculateLine(double yy) const = 0;
    virtual double calculateLineTopY(int32_t line) const = 0;
    virtual bool canChangeLine() const = 0;
    // The hero's moves; the battle refuses them while paused, frozen or without a hero.
    virtual void changeUnitLine(int32_t dir) = 0;
    virtual void lockTarget(IBattleSceneUnit* target, bool changeTargeting) = 0;
    virtual void moveUnitTo(double destX, double destY, bool clearLockedTarget) = 0;
    // The unit the player controls, or null.
    virtual IBattleSceneUnit* manualLeader() const = 0;
    virtual std::vector<IBattleSceneUnit*> enemies() const = 0;
    virtual IBattleSceneUnit* readUnit(const std::string& uuid) const = 0;
    // The battle HUD shows a boss bar once per unit.
    virtual void uiShowBoss(IBattleSceneUnit* /*unit*/) {}
    // The common battle atlas.
    virtual TextureMapPtr mapCommonRes() const { return nullptr; }
    virtual gpu::TexturePtr readCommonTexture(const std::string& /*name*/) const { return nullptr; }
    // The unit's bust portrait, or null.
    virtual gpu::DisplayObjectPtr readHeroPortrait(const std::string& /*uuid*/) const { return nullptr; }
    // Sort the units by depth on the next step.
    virtual void sortUnits() {}
    virtual bool isPaused() const { return false; }
};

}  // namespace vt
