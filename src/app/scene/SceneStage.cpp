/*
 * Assembles one scene: loads its textures, builds its layers, fits it to the screen and scrolls
 * it. initByInfo starts the texture load; when that ends, onTexturesLoaded reads the anchor's
 * size, creates the layers and converts their parallax factors. onAdded does the fitting on its
 * first run with a known anchor size, and moveAllLayersX relies on the scale factor found there.
 */
#include "app/scene/SceneStage.h"

#include <cmath>
#include <set>

#include "app/scene/SceneInfoManager.h"
#include "core/base/Utility.h"
#include "display/texture/TextureManager.h"
#include "platform/gpu/Event.h"

namespace vt {

SceneStagePtr SceneStage::create(double sceneWidth, double sceneHeight, double virtualScale) {
    auto p = SceneStagePtr(new SceneStage(sceneWidth, sceneHeight, virtualScale));
    p->construct();
    return p;
}

SceneStage::SceneStage(double sceneWidth, double sceneHeight, double virtualScale)
    : sceneWidth_(sceneWidth), sceneHeight_(sceneHeight), virtualScale_(virtualScale) {}

SceneStage::~SceneStage() = default;

void SceneStage::construct() {
    for (auto& l : layers_) {
        l = gpu::Sprite::create();
        l->setTouchable(false);
        addChild(l);
    }
    // Only the touch layer takes touches: the scenery is never hit-tested.
    layerTouch()->setTouchable(true);
    addEventListener(gpu::Event::ADDED_TO_STAGE, gpu::Listener(this, &SceneStage::onAddedEvent));
}

// refWidth_ is kept in scaled units: 2560 at scale 1 becomes 1280 at scale 0.5. A negative value
// is left alone, and an old scale of 0 gives no ratio to apply.
void SceneStage::setScaleX(double v) {
    double old = scaleX();
    if (refWidth_ >= 0 && old != 0) refWidth_ *= v / old;
    gpu::Sprite::setScaleX(v);
}

void SceneStage::setScaleY(double v) {
    double old = scaleY();
    if (refHeight_ >= 0 && old != 0) refHeight_ *= v / old;
    gpu::Sprite::setScaleY(v);
}

void SceneStage::setBlockAddRemove(bool flag) {
    for (auto& layer : sceneLayers()) layer->setBlockAddRemove(flag);
}

std::vector<SceneLayerPtr> SceneStage::sceneLayers() const {
    std::vector<SceneLayerPtr> out;
    for (const auto& holder : {layerForeground(), layerBackground()})
        for (int i = 0; i < holder->numChildren(); ++i)
            if (auto l = std::dynamic_pointer_cast<SceneLayer>(holder->getChildAt(i))) out.push_back(l);
    return out;
}

void SceneStage::initByInfo(const SceneInfoPtr& info, InitFn cbInit, ProgressFn cbProgress) {
    info_ = info;
    cbInit_ = std::move(cbInit);
    cbProgress_ = std::move(cbProgress);
    if (!info_) return;
    Utility::debug(this, "开始加载场景：" + info_->name + "，的贴图资源...");
    // The load can outlive this stage, so the callbacks hold only a weak reference and touch
    // members only after the lock succeeds.
    std::weak_ptr<gpu::EventDispatcher> weak = weak_from_this();
    TextureManager::instance().loadTextures(
        info_->pathTextures(), TextureLoadedFn([this, weak](const TextureMapPtr&) {
            if (weak.lock() && !disposed_) onTexturesLoaded();
        }),
        false, TextureProgressFn([this, weak](int32_t loaded, int32_t total) {
            if (weak.lock() && !disposed_ && cbProgress_) cbProgress_(loaded, total);
        }));
}

// Converts a factor authored for a screen STANDARD_WIDTH wide to one for sceneWidth, so that the
// layer's far edge still meets the screen's edge when the anchor's does. With STANDARD_WIDTH taken
// as 1000, refWidth 2000, sceneWidth 1200 and authored 0.5, the extent is 1500 and the result 300
// / 800 = 0.375.
double SceneStage::expressParallax(double authored, double refWidth, double sceneWidth) {
    // Without an anchor wider than the screen there is nothing to scroll: the layer stays put.
    if (refWidth <= 0 || std::abs(refWidth - sceneWidth) < 1e-9) return 0;
    double extent = (refWidth - STANDARD_WIDTH) * authored + STANDARD_WIDTH;
    return (extent - sceneWidth) / (refWidth - sceneWidth);
}

void SceneStage::onTexturesLoaded() {
    auto keep = weak_from_this().lock();
    Utility::debug(this, "场景：" + info_->name + "，的贴图资源加载完毕！");
    if (info_->xmlInfoStage) {
        if (auto nodes = info_->xmlInfoStage->readChildren("Layer")) {
            for (const auto& node : *nodes) {
                if (node->attribute("isAnchor").value_or("") == "true") {
                    auto num = [&](const char* a) {
                        auto v = node->attribute(a);
                        double d = v ? std::strtod(v->c_str(), nullptr) : 0;
                        return std::isfinite(d) ? d : 0;
                    };
                    // The anchor node gives only the scene's size and makes no layer. Multiplying
                    // by the current scale matches the units setScaleX and setScaleY maintain.
                    refWidth_ = num("refWidth") * scaleX();
                    refHeight_ = num("refHeight") * scaleY();
                    node->xml = XmlNode{};
                    continue;
                }
                auto layer = createLayer(node);
                node->xml = XmlNode{};
                auto& holder = layer->layerType == SceneLayer::LAYER_TYPE_BACKGROUND ? layerBackground() : layerForeground();
                // Each new layer goes beneath its siblings, so the first one in the description
                // ends on top of its holder.
                holder->addChildAt(layer, 0);
            }
        }
    }
    // Done after the loop because the anchor may come after other layers, and the conversion needs
    // its width.
    for (auto& layer : sceneLayers()) layer->transParam = expressParallax(layer->transParam, refWidth_, sceneWidth_);
    built_ = true;
    if (cbInit_) {
        // dispose clears cbInit_, so the call runs on a copy that survives a callback disposing
        // the stage.
        auto cb = cbInit_;
        cb(*this);
    }
}

SceneLayerPtr SceneStage::createLayer(const XMLInfoPtr& node) {
    auto layer = SceneLayer::create(this);
    layer->initFromXml(node);
    return layer;
}

std::optional<std::string> SceneStage::getAtlasName(const std::string& textureName) const {
    if (!info_) {
        Utility::debug(this, "找不到Texture：" + textureName + "，对应的贴图，因为SceneInfo尚未赋值");
        return std::nullopt;
    }
    auto it = info_->mapTextureToAtlasName.find(textureName);
    if (it == info_->mapTextureToAtlasName.end()) return std::nullopt;
    return it->second;
}

void SceneStage::forwardStateAni(const std::vector<std::string>& names, const SceneLayer::StateFn& cb, bool filterByX,
                                 double lowestX, double highestX) {
    for (auto& layer : sceneLayers()) layer->forwardStateAni(names, cb, filterByX, lowestX, highestX);
}

void SceneStage::onAdded() {
    // The flag stays set while the size is unknown, so a later call tries again; once done, the
    // fitting is not repeated.
    if (!firstAddition_ || refWidth_ < 0 || refHeight_ <= 0) return;
    firstAddition_ = false;
    screenAmount_ = refWidth_ / STANDARD_WIDTH;
    const double w = screenAmount_ > 1 ? STANDARD_WIDTH : refWidth_;
    const double h = refHeight_;
    const double r = w / h;
    double sx, sy, x = 0, y = 0;
    // borderMode false covers the screen, true fits inside it. For w 1000 and h 500 on a 1200 x
    // 800 screen, r * sceneHeight_ is 1600: covering scales by 800 / 500 = 1.6 with x = (1200 -
    // 1600) / 2 = -200, while fitting scales by 1.2 with y = (800 - 600) / 2 = 100.
    const bool tallScreen = borderMode ? r * sceneHeight_ < sceneWidth_ : r * sceneHeight_ > sceneWidth_;
    const bool wideScreen = borderMode ? r * sceneHeight_ > sceneWidth_ : r * sceneHeight_ < sceneWidth_;
    if (tallScreen) {
        sx = sy = sceneHeight_ / h;
        x = std::trunc((sceneWidth_ - w * sx) / 2);
    } else if (wideScreen) {
        sx = sy = sceneWidth_ / w;
        y = std::trunc((sceneHeight_ - h * sy) / 2);
    } else {
        sx = sceneWidth_ / w;
        sy = sceneHeight_ / h;
    }
    scaleFactor_ = sx;
    offsetX = x;
    // Their origin stays at the screen's top-left corner.
    for (const auto& l : {layerMiddle(), layerEffect(), layerTouch()}) {
        // In the covering example the layer moves to 200 / 1.6 = 125, and 125 * 1.6 - 200 brings
        // it back to 0.
        l->setX(-x / scaleFactor_);
        l->setY(-y / scaleFactor_);
    }
    setX(x * virtualScale_);
    setY(y * virtualScale_);
    // These setters also rescale refWidth_ and refHeight_, so w and h must be taken before this
    // point.
    setScaleX(sx * virtualScale_);
    setScaleY(sy * virtualScale_);
}

void SceneStage::moveAllLayersX(double amount) {
    // The layers sit inside the scaled stage, hence the division: an amount of -160 at scale 1.6
    // moves a layer with factor 0.5 by -50 and the middle layer by -100. layerTouch stays where it
    // is.
    for (auto& layer : sceneLayers()) layer->setX(layer->x() + amount * layer->transParam / scaleFactor_);
    for (const auto& l : {layerMiddle(), layerEffect()}) l->setX(l->x() + amount / scaleFactor_);
    offsetX += amount;
}

void SceneStage::dispose() {
    if (disposed_) return;
    disposed_ = true;
    auto keep = weak_from_this().lock();
    removeEventListener(gpu::Event::ADDED_TO_STAGE, gpu::Listener(this, &SceneStage::onAddedEvent));
    removeFromParent(false);
    cbInit_ = nullptr;
    cbProgress_ = nullptr;
    for (const auto& l : {layerBackground(), layerMiddle(), layerForeground()}) l->removeChildren(0, -1, false);
    // Must come before info_.reset(), since releaseTextures works on that description.
    if (disposeTextures && info_) releaseTextures(*info_);
    info_.reset();
    gpu::Sprite::dispose();
}

void SceneStage::releaseTextures(const SceneInfo& info) {
    std::set<std::string> atlases;
    for (auto& [tex, atlas] : info.mapTextureToAtlasName) atlases.insert(atlas);
    for (auto& a : atlases) TextureManager::instance().unloadTextureAtlas(a);
    TextureManager::instance().clearPath(info.pathTextures());
    // Comes last, because unloadScene disposes the cached description, which clears the texture
    // map read above.
    SceneInfoManager::instance().unloadScene(info.name);
}

}  // namespace vt
