#pragma once
// An axis-aligned rectangle: top-left corner and size.
#include <algorithm>

#include "platform/gpu/Point.h"

namespace vt::gpu {

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Rectangle() = default;
    Rectangle(double x_, double y_, double w, double h) : x(x_), y(y_), width(w), height(h) {}

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // Right and bottom edges are outside, as for pixels.
    bool contains(double px, double py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    bool containsPoint(const Point& p) const { return contains(p.x, p.y); }

    // The common part; an empty rectangle at the nearer corner when they do not overlap.
    Rectangle intersection(const Rectangle& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r < l || b < t) return Rectangle(l, t, 0, 0);
        return Rectangle(l, t, r - l, b - t);
    }
    // The smallest rectangle holding both (an empty one counts as a point only when both are empty).
    Rectangle unionWith(const Rectangle& o) const {
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return Rectangle(l, t, r - l, b - t);
    }
    bool operator==(const Rectangle&) const = default;
};

}  // namespace vt::gpu
