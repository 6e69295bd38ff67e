#pragma once
// The plain container of screens. An optional clip rectangle (in the sprite's own coordinates) cuts away what
// its children draw outside it, and what lies outside it is neither hit nor counted in the bounds; scroll
// views use it. Under rotation or skew the clip is the axis-aligned box around the turned rectangle.
#include <memory>
#include <optional>

#include "platform/gpu/DisplayObjectContainer.h"

namespace vt::gpu {

class Sprite : public DisplayObjectContainer {
public:
    static std::shared_ptr<Sprite> create() { return std::shared_ptr<Sprite>(new Sprite()); }

    const std::optional<Rectangle>& clipRect() const { return clipRect_; }
    void setClipRect(std::optional<Rectangle> r) { clipRect_ = r; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(const Point& local, bool forTouch = false) override;
    void render(Renderer& renderer, const RenderState& state) override;

protected:
    Sprite() = default;

private:
    std::optional<Rectangle> clipRect_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace vt::gpu
