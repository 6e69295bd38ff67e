#pragma once
// One action of a frame-clip unit: a multi-layer movie whose first layer is the action's shadow (also handed
// out as `shadow`, for the unit's shadow layer) and whose other layers are the action's sliced images. Pausing
// pauses the action's sound too.
#include <memory>

#include "battle/view/unit/InfoUnit.h"
#include "display/anim/MultiLayerMc.h"

namespace vt {

class ActionMc : public MultiLayerMc {
public:
    static std::shared_ptr<ActionMc> create() { return std::shared_ptr<ActionMc>(new ActionMc()); }

    InfoActionPtr info;
    InfoUnitPtr infoUnit;
    gpu::DisplayObjectPtr shadow;

    void pause() override;
    void resume() override;
    void dispose() override;
    // "hero/" + resId + "/" + soundFx, or empty when the action has no sound.
    std::string soundFile() const;

protected:
    ActionMc() = default;
};

}  // namespace vt
