#pragma once
// Blending of straight-alpha RGBA pixels.
#include <cstdint>

namespace vt::overlay::pixels {

// Source colour (r, g, b) with coverage a (0..255) painted over the pixel d.
inline void over(uint8_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (a == 0) return;
    if (a == 255 || d[3] == 0) {
        d[0] = uint8_t(r), d[1] = uint8_t(g), d[2] = uint8_t(b), d[3] = uint8_t(a);
        return;
    }
    uint32_t da = d[3];
    uint32_t outA = a * 255 + da * (255 - a);  // scaled by 255
    if (outA == 0) return;
    auto mix = [&](uint32_t s, uint32_t dc) {
        return uint8_t((s * a * 255 + dc * da * (255 - a) + outA / 2) / outA);
    };
    d[0] = mix(r, d[0]);
    d[1] = mix(g, d[1]);
    d[2] = mix(b, d[2]);
    d[3] = uint8_t((outA + 127) / 255);
}

}  // namespace vt::overlay::pixels
