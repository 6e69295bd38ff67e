#pragma once
// The tutorial highlight's boxes in stage pixels, and the box checks the tutorial roads make of them (a pixel of
// rounding allowed on each edge).
#include <algorithm>
#include <string>

#include "features/tutorial/ui/GuideContent.h"
#include "platform/gpu/Rectangle.h"

namespace vt::test {

// A box of the overlay's guide content in stage pixels.
inline gpu::Rectangle guideBoxOnStage(const GuideContent& g, const GuideContent::Rect& r) {
    const auto a = g.localToGlobal({r.x, r.y}), z = g.localToGlobal({r.x + r.w, r.y + r.h});
    return {a.x, a.y, z.x - a.x, z.y - a.y};
}
// Whether `in` lies within `out`.
inline bool inside(const gpu::Rectangle& in, const gpu::Rectangle& out) {
    return in.x >= out.x - 1 && in.y >= out.y - 1 && in.x + in.width <= out.x + out.width + 1 &&
           in.y + in.height <= out.y + out.height + 1;
}
inline bool overlap(const gpu::Rectangle& a, const gpu::Rectangle& b) {
    return std::min(a.x + a.width, b.x + b.width) > std::max(a.x, b.x) + 1 &&
           std::min(a.y + a.height, b.y + b.height) > std::max(a.y, b.y) + 1;
}
inline std::string str(const gpu::Rectangle& r) {
    return std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) + "x" +
           std::to_string(int(r.height));
}

}  // namespace vt::test
