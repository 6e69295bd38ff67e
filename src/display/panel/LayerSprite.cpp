/*
 * Passes positions and scales on to its layers through each, and sorts what is added into them by
 * kind. The constructor only makes the layers and create attaches them, so a usable instance comes
 * from create. An added widget gives up its layers only; the widget itself does not become a
 * child.
 */
#include "display/panel/LayerSprite.h"

#include "display/panel/GpuLayerDisplayBase.h"

namespace vt {

LayerSprite::LayerSprite() {
    bottom_ = gpu::Sprite::create();
    dynamic_ = gpu::Sprite::create();
    top_ = gpu::Sprite::create();
    topDynamic_ = gpu::Sprite::create();
    text_ = gpu::Sprite::create();
    for (const auto& key : GpuLayerDisplayBase::iconKeys()) {
        auto l = gpu::Sprite::create();
        l->setName(key);
        l->setTouchable(false);
        dynamicDict_[key] = l;
    }
}

std::shared_ptr<LayerSprite> LayerSprite::create() {
    // make_shared needs a public constructor, which this local subclass supplies in place of the
    // protected one.
    struct Made : LayerSprite {};
    std::shared_ptr<LayerSprite> s = std::make_shared<Made>();
    // Added once a shared owner exists, as the display tree expects of a parent.
    s->gpu::Sprite::addChild(s->bottom_);
    // The base call is named because the override would put each layer, being a plain sprite, into
    // top_.
    s->gpu::Sprite::addChild(s->dynamic_);
    for (const auto& key : GpuLayerDisplayBase::iconKeys()) s->gpu::Sprite::addChild(s->dynamicDict_[key]);
    s->gpu::Sprite::addChild(s->top_);
    s->gpu::Sprite::addChild(s->topDynamic_);
    s->gpu::Sprite::addChild(s->text_);
    return s;
}

void LayerSprite::setX(double v) {
    each([v](gpu::Sprite& l) { l.setX(v); });
}
void LayerSprite::setY(double v) {
    each([v](gpu::Sprite& l) { l.setY(v); });
}
void LayerSprite::setScaleX(double v) {
    each([v](gpu::Sprite& l) { l.setScaleX(v); });
}
void LayerSprite::setScaleY(double v) {
    each([v](gpu::Sprite& l) { l.setScaleY(v); });
}

gpu::DisplayObjectPtr LayerSprite::addChild(const gpu::DisplayObjectPtr& o) {
    if (!o) return nullptr;
    auto w = GpuLayerDisplayBase::asLayered(o);
    if (!w) {
        top_->addChild(o);
        return nullptr;
    }
    // Unlike a merge between widgets, this keeps no reference to w, so the widget lives only while
    // another owner holds it.
    bottom_->addChild(w->panelBottomLayer());
    dynamic_->addChild(w->dynamicLayer());
    top_->addChild(w->panelTopLayer());
    topDynamic_->addChild(w->topDynamicLayer());
    text_->addChild(w->textLayer());
    for (const auto& key : GpuLayerDisplayBase::iconKeys()) dynamicDict_[key]->addChild(w->dynamicDict().at(key));
    return w;
}

void LayerSprite::removeChildren(int, int, bool) {
    each([](gpu::Sprite& l) { l.removeChildren(); });
}

}  // namespace vt
