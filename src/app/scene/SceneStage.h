#pragma once
// The display of one scene: a container with six fixed layers (from the bottom: background, middle, effect,
// foreground, fixed top, touch; only the touch layer takes touches). Life cycle: created empty with the
// screen's scene size; initByInfo loads the scene's textures and then builds its background and foreground
// layers from the description; the first time it is put on the display its reference area is fitted to the
// screen; moveAllLayersX scrolls it with parallax; dispose ends it and, with disposeTextures, releases its
// textures and the cached description. The battle scene derives from it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/SceneInfo.h"
#include "app/scene/SceneLayer.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class SceneStage;
using SceneStagePtr = std::shared_ptr<SceneStage>;

class SceneStage : public gpu::Sprite {
public:
    static constexpr int32_t STANDARD_WIDTH = 1280;
    using InitFn = std::function<void(SceneStage&)>;
    using ProgressFn = std::function<void(int32_t loaded, int32_t total)>;

    // virtualScale: the default resolution's scene-to-stage scale, applied at the fit.
    static SceneStagePtr create(double sceneWidth, double sceneHeight, double virtualScale = 1);
    ~SceneStage() override;

    bool disposeTextures = true;
    bool borderMode = false;
    double offsetX = 0;

    virtual void onAdded();
    void setScaleX(double v) override;
    void setScaleY(double v) override;
    virtual double refWidth() const { return refWidth_; }
    virtual double refHeight() const { return refHeight_; }
    virtual const SceneInfoPtr& info() const { return info_; }
    virtual void setBlockAddRemove(bool flag);
    virtual void initByInfo(const SceneInfoPtr& info, InitFn cbInit, ProgressFn cbProgress = nullptr);
    virtual SceneLayerPtr createLayer(const XMLInfoPtr& node);
    virtual std::optional<std::string> getAtlasName(const std::string& textureName) const;
    virtual void forwardStateAni(const std::vector<std::string>& names = {}, const SceneLayer::StateFn& cb = nullptr,
                                 bool filterByX = false, double lowestX = 0, double highestX = 0);
    virtual void moveAllLayersX(double amount);
    void dispose() override;
    // What a disposal with disposeTextures releases: the scene's atlases, its texture folder and its cached
    // description; for a scene disposed without them once no later scene needs them.
    static void releaseTextures(const SceneInfo& info);

    double sceneWidth() const { return sceneWidth_; }
    double sceneHeight() const { return sceneHeight_; }
    double scaleFactor() const { return scaleFactor_; }
    double screenAmount() const { return screenAmount_; }
    bool fitted() const { return !firstAddition_; }
    bool built() const { return built_; }
    const gpu::SpritePtr& layerBackground() const { return layers_[0]; }
    const gpu::SpritePtr& layerMiddle() const { return layers_[1]; }
    const gpu::SpritePtr& layerEffect() const { return layers_[2]; }
    const gpu::SpritePtr& layerForeground() const { return layers_[3]; }
    const gpu::SpritePtr& layerFixedTop() const { return layers_[4]; }
    const gpu::SpritePtr& layerTouch() const { return layers_[5]; }
    // The background and foreground scene layers.
    std::vector<SceneLayerPtr> sceneLayers() const;

    // The parallax factor of a layer authored for a 1280-wide screen, for a scene of width sceneWidth and a
    // reference width refWidth; 0 (the layer stays put) when the reference area is as wide as the scene.
    static double expressParallax(double authored, double refWidth, double sceneWidth);

protected:
    SceneStage(double sceneWidth, double sceneHeight, double virtualScale);
    void construct();
    virtual void onTexturesLoaded();

private:
    void onAddedEvent() { onAdded(); }

    SceneInfoPtr info_;
    InitFn cbInit_;
    ProgressFn cbProgress_;
    double sceneWidth_, sceneHeight_, virtualScale_;
    double scaleFactor_ = 1;
    double screenAmount_ = 1;
    double refWidth_ = -1, refHeight_ = -1;
    bool firstAddition_ = true;
    bool built_ = false;
    bool disposed_ = false;
    gpu::SpritePtr layers_[6];
};

}  // namespace vt
