#pragma once
// A battle unit as the battle scene and the screen effects see it: its display container, its state and the
// attachments the scene puts on its layers. The battle units implement it; the scene holds units weakly (the
// battle owns them).
#include <cstdint>
#include <string>

#include "platform/gpu/DisplayObject.h"

namespace vt {

class IBattleSceneUnit {
public:
    virtual ~IBattleSceneUnit() = default;
    // The unit's container on the unit layer (its x and y are the unit's position in unit coordinates).
    virtual gpu::DisplayObjectPtr sceneDisplay() const = 0;
    virtual bool onStage() const = 0;
    virtual bool isDead() const = 0;
    virtual bool isGhost() const { return false; }
    virtual bool isMonster() const { return false; }
    virtual bool isBoss() const { return false; }
    // 1 to 3 (recomputed from y by the unit).
    virtual int32_t line() const = 0;
    // 1 the player's side, 2 the other.
    virtual int32_t group() const = 0;
    virtual double mcOffsetY() const { return 0; }
    virtual gpu::DisplayObjectPtr uiHp() const { return nullptr; }
    virtual gpu::DisplayObjectPtr uiNameSp() const { return nullptr; }
    virtual gpu::DisplayObjectPtr pet() const { return nullptr; }
    virtual std::string tagStr() const = 0;
    virtual std::string uuid() const = 0;
    // The unit's art resource id.
    virtual std::string resId() const { return ""; }
    // Puts the unit's buff clips back on the scene's layers.
    virtual void refreshBuffEffect() {}
    // Passed to the unit's figure and clips: moving them between containers neither stops nor restarts them.
    virtual void setBlockAddRemove(bool /*flag*/) {}
    // The unit's y again (the setter places its attachments).
    virtual void replaceAttachments() {}
    // The height of the unit's current action clip.
    virtual double currentActionHeight() const { return 0; }

    double x() const { return sceneDisplay() ? sceneDisplay()->x() : 0; }
    double y() const { return sceneDisplay() ? sceneDisplay()->y() : 0; }
};

}  // namespace vt
