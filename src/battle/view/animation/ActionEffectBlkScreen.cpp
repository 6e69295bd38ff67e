/*
 * Builds a one-picture overlay, hands it to the scene once the picture is in, and clears a shared
 * screen flag when it is disposed.
 */
#include "battle/view/animation/ActionEffectBlkScreen.h"

#include "battle/view/animation/ScreenEffectFlags.h"

namespace vt {

std::shared_ptr<ActionEffectBlkScreen> ActionEffectBlkScreen::create(const InfoEffectPtr& info,
                                                                     const std::shared_ptr<IBattleSceneUnit>& unit,
                                                                     const BattleScenePtr& scene,
                                                                     const TextureMapPtr& mapCommon) {
    auto e = std::shared_ptr<ActionEffectBlkScreen>(new ActionEffectBlkScreen(info, unit, scene));
    if (info) e->addPicture(info->name, info->xmlInfoBkScreen, mapCommon);
    if (scene) scene->moveToFront(e);
    return e;
}

void ActionEffectBlkScreen::dispose() {
    if (disposed_) return;
    // The flag is static, not this clip's own. The guard above keeps a second dispose() from
    // clearing it again, when it might already stand for a later blackscreen.
    ScreenEffectFlags::isScreenBlack = false;
    ActionEffectScreenOverlay::dispose();
}

}  // namespace vt
