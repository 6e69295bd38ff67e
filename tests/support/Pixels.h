#pragma once
// Readers of a read-back frame for the screen tests: the colour at a pixel and a comparison within a tolerance
// that names both colours when it fails.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "platform/image/ImageDecoder.h"

namespace vt::test {

struct Rgb {
    int r, g, b;
};

inline Rgb at(const image::Bitmap& bmp, int x, int y) {
    const uint8_t* p = &bmp.pixels[(size_t(y) * size_t(bmp.width) + size_t(x)) * 4];
    return {p[0], p[1], p[2]};
}

inline ::testing::AssertionResult near(const Rgb& got, const Rgb& want, int tol = 3) {
    if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << ") want (" << want.r
                                         << "," << want.g << "," << want.b << ")";
}

}  // namespace vt::test
