#pragma once
// What a widget shows, by texture: images are named after their texture, and a layered widget's pieces lie in
// its layers (which stand under its parent's layers), so a walk over the layers finds them at any depth.
#include <functional>
#include <map>
#include <string>

#include "display/panel/GpuLayerDisplayBase.h"
#include "platform/gpu/DisplayObjectContainer.h"
#include "platform/gpu/Image.h"

namespace vt::test {

inline std::map<std::string, int> imagesIn(const gpu::DisplayObject& o) {
    std::map<std::string, int> out;
    std::function<void(const gpu::DisplayObject&)> walk = [&](const gpu::DisplayObject& d) {
        if (dynamic_cast<const gpu::Image*>(&d)) ++out[d.name()];
        if (auto* w = dynamic_cast<const GpuLayerDisplayBase*>(&d)) {
            for (int l = 0; l < GpuLayerDisplayBase::LayerCount; ++l) walk(*w->layer(GpuLayerDisplayBase::Layer(l)));
        } else if (auto* c = dynamic_cast<const gpu::DisplayObjectContainer*>(&d)) {
            for (const auto& child : c->children()) walk(*child);
        }
    };
    walk(o);
    return out;
}

}  // namespace vt::test
