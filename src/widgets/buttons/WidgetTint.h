#pragma once
// Paints a four-corner colour set (top-left, top-right, bottom-left, bottom-right) on a quad or image.
#include "display/text/ColorUtil.h"
#include "platform/gpu/Quad.h"

namespace vt {

inline void tintQuad(gpu::Quad& q, const ColorSet& c) {
    for (int i = 0; i < 4; ++i) q.setVertexColor(i, c[size_t(i)]);
}
inline void tintQuad(gpu::Quad& q, uint32_t rgb) { tintQuad(q, ColorSet{rgb, rgb, rgb, rgb}); }

}  // namespace vt
