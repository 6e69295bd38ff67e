#pragma once
// A portable layer root of ten draw layers (no top-panel, animation or all-top layer), to hold layered widgets
// in any plain container: a pop-up inside a content's animation layer, one widget lifted onto a layer of the
// UI root, the members of a group animation.
#include <array>
#include <map>
#include <memory>
#include <string>

#include "platform/gpu/Sprite.h"

namespace vt {

class LayerSprite : public gpu::Sprite {
public:
    static std::shared_ptr<LayerSprite> create();

    const gpu::SpritePtr& textLayer() const { return text_; }
    const gpu::SpritePtr& panelTopLayer() const { return top_; }
    const gpu::SpritePtr& panelBottomLayer() const { return bottom_; }
    const gpu::SpritePtr& dynamicLayer() const { return dynamic_; }
    const gpu::SpritePtr& topDynamicLayer() const { return topDynamic_; }
    const std::map<std::string, gpu::SpritePtr>& dynamicDict() const { return dynamicDict_; }

    // Set on all ten layers; read from the bottom layer. The display object's own setters would move the
    // container itself, which holds the layers, so they are replaced here.
    double x() const override { return bottom_->x(); }
    void setX(double v) override;
    double y() const override { return bottom_->y(); }
    void setY(double v) override;
    double scaleX() const override { return bottom_->scaleX(); }
    void setScaleX(double v) override;
    double scaleY() const override { return bottom_->scaleY(); }
    void setScaleY(double v) override;

    // A layered widget: its bottom, dynamic, top, top-dynamic, text and icon layers join ours (answer: it).
    // Any other object goes to the top layer (answer: null); null is ignored.
    gpu::DisplayObjectPtr addChild(const gpu::DisplayObjectPtr& o) override;
    // Empties the ten layers; the arguments are not used.
    void removeChildren(int beginIndex = 0, int endIndex = -1, bool dispose = false) override;

protected:
    LayerSprite();

private:
    template <class F>
    void each(F f) {
        for (auto* l : {&bottom_, &dynamic_, &top_, &topDynamic_, &text_}) f(**l);
        for (auto& [k, l] : dynamicDict_) f(*l);
    }
    gpu::SpritePtr bottom_, dynamic_, top_, topDynamic_, text_;
    std::map<std::string, gpu::SpritePtr> dynamicDict_;
};

using LayerSpritePtr = std::shared_ptr<LayerSprite>;

}  // namespace vt
