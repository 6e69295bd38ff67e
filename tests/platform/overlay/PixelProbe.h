#pragma once
// Small readers of rendered pixels for the overlay's tests.
#include <cstdint>

#include "platform/overlay/BitmapData.h"

namespace vt::overlay::test {

struct Ink {
    int count = 0;  // pixels with any coverage
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    double centreX() const { return (minX + maxX) / 2.0; }
};

// Pixels whose alpha exceeds `threshold`, and their bounding box.
inline Ink ink(const BitmapData& b, uint32_t threshold = 0) {
    Ink r;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if ((b.getPixel32(x, y) >> 24) > threshold) {
                ++r.count;
                if (x < r.minX) r.minX = x;
                if (y < r.minY) r.minY = y;
                if (x > r.maxX) r.maxX = x;
                if (y > r.maxY) r.maxY = y;
            }
    return r;
}

}  // namespace vt::overlay::test
