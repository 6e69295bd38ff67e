/*
 * Loads the folder of a content root and shows its panel once the screen is built. Going on the
 * stage and an explicit loadTextuer() both end in staging(), which requests the textures on its
 * first pass and just shows the panel on later ones. The answer arrives in onTexturesLoaded(),
 * which stores the map, runs the loaded callback and then calls show() on the panel.
 */
#include "display/panel/GpuContentDisplayBase.h"

#include "core/base/Utility.h"
#include "display/base/DisplayHost.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/ITopBar.h"
#include "display/panel/SharedBackground.h"
#include "display/panel/UIDummy.h"
#include "display/texture/TextureManager.h"
#include "platform/gpu/Event.h"
#include "platform/gpu/Quad.h"

namespace vt {

GpuContentDisplayBase::GpuContentDisplayBase() {
    setAlpha(0.999);
    // The layer enumeration is the stacking order of a content root.
    for (auto& l : layers_) gpu::Sprite::addChild(l);
    addEventListener(gpu::Event::ADDED_TO_STAGE, gpu::Listener(this, &GpuContentDisplayBase::onAddedToStage));
}

void GpuContentDisplayBase::loadTextuer() { staging(); }

void GpuContentDisplayBase::setSize(double w, double h) {
    setWidth(w);
    setHeight(h);
}

void GpuContentDisplayBase::onAddedToStage() { staging(); }

void GpuContentDisplayBase::staging() {
    // Without a path nothing is requested and textureComplete_ stays false, so a later staging can
    // still load once a path is set.
    if (texturePath_.empty()) return;
    if (!textureComplete_) {
        // Set before the request: a folder without atlases answers inside it.
        textureComplete_ = true;
        // Weak: the screen may be dropped before its folder arrives.
        std::weak_ptr<gpu::DisplayObject> weak = shared();
        TextureManager::instance().loadTextures(
            texturePath_,
            TextureLoadedFn([weak](const TextureMapPtr& map) {
                auto self = std::static_pointer_cast<GpuContentDisplayBase>(weak.lock());
                if (self && !self->isDisposed()) self->onTexturesLoaded(map);
            }),
            true);
        return;
    }
    if (panel_) panel_->show();
}

void GpuContentDisplayBase::onTexturesLoaded(const TextureMapPtr& map) {
    auto self = shared();  // the loaded callback may drop the screen
    removeChildren();
    // Stored before the callback runs: the builders look their textures up through this map and
    // return null while it is missing.
    map_ = map;
    if (loadedCb_) loadedCb_();
    else Utility::debug(this, "registerTextuerLoadedComplete()未注册贴图加载完毕回调方法");
    if (isDisposed()) return;
    if (panel_) {
        auto& host = DisplayHost::get();
        auto cover = UIDummy::create(this, false);
        if (cover->numChildren() == 0) {
            // No "Dummy" texture in this folder: an invisible quad gives the cover its size.
            cover->addChild(gpu::Quad::create(host.sceneWidth(), host.sceneHeight()));
        }
        // Sized to the scene, untouchable and transparent, the cover adds to the panel's extent
        // without being seen or taking touches.
        cover->setWidth(host.sceneWidth());
        cover->setHeight(host.sceneHeight());
        cover->setTouchable(false);
        cover->setAlpha(0);
        panel_->addChild(cover);
        panel_->show();
        // isBackgroundFadeOut counts only while isChangeBackground is set; left at its default it
        // fades the shared background out.
        if (auto* bg = SharedBackground::current(); bg && isChangeBackground) {
            if (isBackgroundFadeOut) bg->fadeOut();
            else bg->fadeIn();
        }
    }
}

void GpuContentDisplayBase::addTop(GpuDisplayBase* obj) {
    auto* bar = dynamic_cast<ITopBar*>(obj);
    if (!bar) return;
    topPanel_ = obj;
    bar->registerClickBackCallback(backCb_);
}

// Two steps: map_ turns the texture name into its atlas, then the texture manager finds the name
// in that atlas.
gpu::TexturePtr GpuContentDisplayBase::textureOf(const std::string& name) const {
    if (!map_) return nullptr;
    auto it = map_->find(name);
    if (it == map_->end()) return nullptr;
    return TextureManager::instance().getTexture(it->second, name);
}

void GpuContentDisplayBase::dispose() {
    panel_ = nullptr;
    loadedCb_ = nullptr;
    map_ = nullptr;
    backCb_ = nullptr;
    topPanel_ = nullptr;
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
