#pragma once
// A display object that only draws its graphics. It is never a mouse target itself.
#include "platform/overlay/DisplayObject.h"
#include "platform/overlay/Graphics.h"

namespace vt::overlay {

class Shape : public DisplayObject {
public:
    Shape() { graphics.onChange = [this] { invalidate(); }; }
    Graphics graphics;
    Rect contentBounds() const override { return graphics.bounds(); }
    bool hitContent(double x, double y) const override { return graphics.hit(x, y); }
};

}  // namespace vt::overlay
