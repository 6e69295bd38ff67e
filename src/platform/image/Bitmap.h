#pragma once
// A decoded image: width × height pixels, row by row from the top left, 4 bytes each in the order R, G, B, A,
// 8 bits per channel, straight (not premultiplied) alpha. The GPU layer turns it into a texture.
#include <cstdint>
#include <memory>
#include <vector>

namespace vt::image {

struct Bitmap {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes, RGBA8, straight alpha

    Bitmap() = default;
    // A bitmap of the size filled with one RGBA colour (transparent black by default).
    Bitmap(int32_t w, int32_t h, uint32_t rgba = 0);
    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at (x, y) as 0xRRGGBBAA.
    uint32_t pixel(int32_t x, int32_t y) const;
    void setPixel(int32_t x, int32_t y, uint32_t rgba);
    // Frees the pixels (views holding the bitmap then show nothing).
    void dispose();
};

using BitmapPtr = std::shared_ptr<Bitmap>;

}  // namespace vt::image
