#pragma once
// The box of a layered widget's layers as the stage shows them (its layers hang wherever it was merged), as the
// road tests and the tutorial road's benchmark take it.
#include <algorithm>

#include "display/panel/GpuLayerDisplayBase.h"
#include "platform/gpu/Rectangle.h"

namespace vt::test::road {

inline gpu::Rectangle boxOf(const GpuLayerDisplayBase& w) {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (int i = 0; i < GpuLayerDisplayBase::LayerCount; ++i) {
        const auto& l = w.layer(static_cast<GpuLayerDisplayBase::Layer>(i));
        if (!l || !l->stage() || l->numChildren() == 0) continue;
        const auto r = l->getBounds(nullptr);
        if (r.width <= 0 || r.height <= 0) continue;
        x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.width), y1 = std::max(y1, r.y + r.height);
    }
    return x0 < x1 ? gpu::Rectangle{x0, y0, x1 - x0, y1 - y0} : gpu::Rectangle{};
}

}  // namespace vt::test::road
