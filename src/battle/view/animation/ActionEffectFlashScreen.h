#pragma once
// The flashscreen: back and front pictures over the whole scene with the casting unit brought in front of
// them; it puts itself on the scene's top-most layer at construction, so its delay counts from then. Its
// dispose clears the flashscreen flag and puts the caster back among the units.
#include "battle/view/animation/ActionEffectScreenOverlay.h"

namespace vt {

class ActionEffectFlashScreen : public ActionEffectScreenOverlay {
public:
    static std::shared_ptr<ActionEffectFlashScreen> create(const InfoEffectPtr& info,
                                                           const std::shared_ptr<IBattleSceneUnit>& unit,
                                                           const BattleScenePtr& scene, const TextureMapPtr& mapCommon);
    void dispose() override;

private:
    using ActionEffectScreenOverlay::ActionEffectScreenOverlay;
};

}  // namespace vt
