#pragma once
// A point or a vector of the display plane.
#include <cmath>

namespace vt::gpu {

struct Point {
    double x = 0;
    double y = 0;

    Point() = default;
    Point(double x_, double y_) : x(x_), y(y_) {}
    double length() const { return std::sqrt(x * x + y * y); }
    bool operator==(const Point&) const = default;
};

}  // namespace vt::gpu
