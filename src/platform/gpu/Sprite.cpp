/*
 * Limits a container's bounds, hits and drawing to an optional clip rectangle, leaving the rest to
 * DisplayObjectContainer. The clip is stored in local coordinates, so bounds and drawing first map
 * it through a matrix, while hit tests compare it with the local point directly.
 */
#include "platform/gpu/Sprite.h"

#include <algorithm>

#include "platform/gpu/Renderer.h"

namespace vt::gpu {

// All four corners are needed because a turn can make any of them the extreme: a 10 x 20 rectangle
// turned a quarter gives a 20 x 10 box.
static Rectangle transformedBox(const Rectangle& r, const Matrix& m) {
    Point p[4] = {m.transformPoint(r.x, r.y), m.transformPoint(r.right(), r.y), m.transformPoint(r.x, r.bottom()),
                  m.transformPoint(r.right(), r.bottom())};
    double l = p[0].x, t = p[0].y, rr = p[0].x, b = p[0].y;
    for (auto& q : p) {
        l = std::min(l, q.x), t = std::min(t, q.y), rr = std::max(rr, q.x), b = std::max(b, q.y);
    }
    return Rectangle(l, t, rr - l, b - t);
}

Rectangle Sprite::getBounds(const DisplayObject* targetSpace) const {
    Rectangle b = DisplayObjectContainer::getBounds(targetSpace);
    if (!clipRect_) return b;
    return b.intersection(transformedBox(*clipRect_, getTransformationMatrix(targetSpace)));
}

DisplayObject* Sprite::hitTest(const Point& local, bool forTouch) {
    if (clipRect_ && !clipRect_->containsPoint(local)) return nullptr;
    return DisplayObjectContainer::hitTest(local, forTouch);
}

void Sprite::render(Renderer& renderer, const RenderState& state) {
    if (!clipRect_) {
        DisplayObjectContainer::render(renderer, state);
        return;
    }
    RenderState s = state;
    Rectangle box = transformedBox(*clipRect_, state.matrix);
    // Nested clips only shrink: an outer 0..100 and a box 50..150 leave 50..100.
    s.clip = state.clipped ? state.clip.intersection(box) : box;
    s.clipped = true;
    if (s.clip.isEmpty()) return;
    DisplayObjectContainer::render(renderer, s);
}

}  // namespace vt::gpu
