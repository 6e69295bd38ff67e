#pragma once
// A pixel buffer: RGBA, 8 bits a channel, not premultiplied, rows top to bottom.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/image/Bitmap.h"

namespace vt::overlay {

class BitmapData {
public:
    // Sizes are clamped to at least 0; a fill colour is 0xAARRGGBB.
    BitmapData(int width, int height, uint32_t fillArgb = 0);
    // Takes over a decoded image's pixels.
    explicit BitmapData(image::Bitmap&& decoded);

    int width() const { return width_; }
    int height() const { return height_; }
    uint32_t getPixel32(int x, int y) const;  // 0xAARRGGBB; 0 outside
    void setPixel32(int x, int y, uint32_t argb);
    void fillRect(int x, int y, int w, int h, uint32_t argb);
    uint8_t* pixels() { return bitmap_.pixels.data(); }
    const uint8_t* pixels() const { return bitmap_.pixels.data(); }
    // The same pixels as the image layer's bitmap, which the GPU layer makes textures from.
    const image::Bitmap& bitmap() const { return bitmap_; }
    size_t stride() const { return size_t(width_) * 4; }

    // Bumped on every change, so a texture made from the pixels knows when to upload them again.
    uint64_t version() const { return version_; }
    void touch() { ++version_; }
    // Distinct for every bitmap made in the process (textures are cached by it).
    uint64_t id() const { return id_; }

private:
    int width_, height_;
    image::Bitmap bitmap_;
    uint64_t version_ = 1;
    uint64_t id_;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

}  // namespace vt::overlay
