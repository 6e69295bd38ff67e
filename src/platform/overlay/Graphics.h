#pragma once
// Vector drawing of shapes and sprites: filled rectangles in solid colours.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/overlay/Geometry.h"

namespace vt::overlay {

class Graphics {
public:
    struct Fill {
        Rect rect;
        uint32_t color = 0;  // 0xRRGGBB
        double alpha = 1;
    };

    void beginFill(uint32_t color, double alpha = 1);
    void drawRect(double x, double y, double width, double height);
    void endFill();
    void clear();

    const std::vector<Fill>& fills() const { return fills_; }
    Rect bounds() const;
    // Any filled rectangle holds the point; a fill of alpha 0 still counts, as for an invisible hit area.
    bool hit(double x, double y) const;

    // Called after every change, so the owner can redraw.
    std::function<void()> onChange;

private:
    std::vector<Fill> fills_;
    bool filling_ = false;
    uint32_t color_ = 0;
    double alpha_ = 1;
};

}  // namespace vt::overlay
