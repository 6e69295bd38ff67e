#pragma once
// A container with graphics of its own, drawn below its children.
#include "platform/overlay/DisplayObjectContainer.h"
#include "platform/overlay/Graphics.h"

namespace vt::overlay {

class Sprite : public DisplayObjectContainer {
public:
    Sprite() { graphics.onChange = [this] { invalidate(); }; }
    Graphics graphics;
    bool hitContent(double x, double y) const override { return graphics.hit(x, y); }

protected:
    Rect ownBounds() const override { return graphics.bounds(); }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace vt::overlay
