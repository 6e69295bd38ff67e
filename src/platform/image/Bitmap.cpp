/*
 * Stores an image as a flat byte array and converts between its R, G, B, A bytes and packed
 * 0xRRGGBBAA colours.
 */
#include "platform/image/Bitmap.h"

namespace vt::image {

Bitmap::Bitmap(int32_t w, int32_t h, uint32_t rgba) : width(w), height(h) {
    // A zero or negative side gives no pixels. Widening before multiplying keeps large sizes from
    // overflowing 32 bits.
    size_t n = w > 0 && h > 0 ? static_cast<size_t>(w) * static_cast<size_t>(h) : 0;
    pixels.resize(n * 4);
    for (size_t i = 0; i < n; ++i) {
        pixels[i * 4 + 0] = static_cast<uint8_t>(rgba >> 24);
        pixels[i * 4 + 1] = static_cast<uint8_t>(rgba >> 16);
        pixels[i * 4 + 2] = static_cast<uint8_t>(rgba >> 8);
        pixels[i * 4 + 3] = static_cast<uint8_t>(rgba);
    }
}

uint32_t Bitmap::pixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) return 0;
    // With width 4, pixel (2, 1) starts at byte (1 * 4 + 2) * 4 = 24.
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void Bitmap::setPixel(int32_t x, int32_t y, uint32_t rgba) {
    if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty()) return;
    uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = static_cast<uint8_t>(rgba >> 24);
    p[1] = static_cast<uint8_t>(rgba >> 16);
    p[2] = static_cast<uint8_t>(rgba >> 8);
    p[3] = static_cast<uint8_t>(rgba);
}

void Bitmap::dispose() {
    // Swapping with an empty vector releases the memory; clear() would keep the capacity.
    std::vector<uint8_t>().swap(pixels);
    width = 0;
    height = 0;
}

}  // namespace vt::image
