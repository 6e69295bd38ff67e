#pragma once
// A layered widget lent to a movie layer: wrapped in a fresh layer root inside the layer's holder, so it rides on
// that layer's motion. The widget leaves the widget it was merged into; earlier wrappers stay where they are.
#include "display/panel/GpuLayerDisplayBase.h"
#include "display/panel/LayerSprite.h"

namespace vt {

inline void holdInMovie(const gpu::SpritePtr& holder, const std::shared_ptr<GpuLayerDisplayBase>& w) {
    if (!holder || !w) return;
    if (auto old = w->layerParent()) old->removeChild(w);
    auto wrap = LayerSprite::create();
    wrap->addChild(w);
    holder->addChild(wrap);
}

}  // namespace vt
