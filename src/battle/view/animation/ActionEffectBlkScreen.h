#pragma once
// The blackscreen: one dark picture over the whole scene, the caster left under it; on the scene's top-most
// layer from construction. Its dispose clears the blackscreen flag.
#include "battle/view/animation/ActionEffectScreenOverlay.h"

namespace vt {

class ActionEffectBlkScreen : public ActionEffectScreenOverlay {
public:
    static std::shared_ptr<ActionEffectBlkScreen> create(const InfoEffectPtr& info,
                                                         const std::shared_ptr<IBattleSceneUnit>& unit,
                                                         const BattleScenePtr& scene, const TextureMapPtr& mapCommon);
    void dispose() override;

private:
    using ActionEffectScreenOverlay::ActionEffectScreenOverlay;
};

}  // namespace vt
