#pragma once
// What the flashscreen and the blackscreen share: a full-screen clip of common battle pictures on the scene's
// top-most layer that, once started, covers twice the scene and dims the in-battle panel until it is disposed.
#include <memory>

#include "battle/view/BattleScene.h"
#include "battle/view/IBattleSceneUnit.h"
#include "battle/view/animation/ActionEffectBase.h"

namespace vt {

class ActionEffectScreenOverlay : public ActionEffectBase {
public:
    void dispose() override;
    bool dimming() const { return dimmed_; }

protected:
    ActionEffectScreenOverlay(const InfoEffectPtr& info, std::shared_ptr<IBattleSceneUnit> unit, BattleScenePtr scene);
    void onDelayedAdded() override;
    // An image layer of a common battle picture moved by `motion`.
    void addPicture(const std::string& texture, const XMLInfoPtr& motion, const TextureMapPtr& map);

    std::shared_ptr<IBattleSceneUnit> unit_;
    std::weak_ptr<BattleScene> scene_;

private:
    bool dimmed_ = false;
};

}  // namespace vt
