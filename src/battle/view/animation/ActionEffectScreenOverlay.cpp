/*
 * Gives full-screen effects their picture layers, their size and their dimming of the battle
 * panel. Layers are added while the clip is being built; size, position and dimming wait for the
 * delayed start.
 */
#include "battle/view/animation/ActionEffectScreenOverlay.h"

#include "app/ui/GpuMain.h"
#include "battle/view/BattlePanelAlpha.h"
#include "core/base/Utility.h"
#include "display/texture/TextureManager.h"
#include "platform/gpu/Image.h"

namespace vt {

ActionEffectScreenOverlay::ActionEffectScreenOverlay(const InfoEffectPtr& info, std::shared_ptr<IBattleSceneUnit> unit,
                                                     BattleScenePtr scene)
    : ActionEffectBase(info), unit_(std::move(unit)), scene_(scene) {}

void ActionEffectScreenOverlay::addPicture(const std::string& texture, const XMLInfoPtr& motion, const TextureMapPtr& map) {
    gpu::TexturePtr tex;
    // A null map and a name the map lacks both leave tex null.
    if (map)
        if (auto it = map->find(texture); it != map->end()) tex = TextureManager::instance().getTexture(it->second, texture);
    gpu::DisplayObjectPtr obj;
    if (tex) {
        obj = gpu::Image::create(tex);
    } else {
        Utility::debug(this, "textureName:" + texture);
        // An empty sprite stands in for a missing texture, so the layer and its motion still
        // exist.
        obj = gpu::Sprite::create();
    }
    addLayer(XmlNode{}, obj, motion ? motion : std::make_shared<XMLInfo>());
}

void ActionEffectScreenOverlay::onDelayedAdded() {
    ActionEffectBase::onDelayedAdded();
    auto& res = GpuMain::resolutionDefault();
    setWidth(res.sceneWidth() * 2);
    setHeight(res.sceneHeight() * 2);
    // Half a scene back on each axis centres the doubled size: for a 1280 by 720 scene and a clip
    // at 0, 0, it spans -640 to 1920 across and -360 to 1080 down.
    setX(x() - res.sceneWidth() / 2);
    setY(y() - res.sceneHeight() / 2);
    // The start can run again when the clip re-enters the stage; the flag keeps it to one dim()
    // per clip.
    if (!dimmed_) {
        dimmed_ = true;
        BattlePanelAlpha::dim();
    }
}

void ActionEffectScreenOverlay::dispose() {
    if (disposed_) return;
    BattlePanelAlpha::undim();
    dimmed_ = false;
    unit_ = nullptr;
    ActionEffectBase::dispose();
}

}  // namespace vt
