/*
 * Makes pixel buffers and reads and writes them by pixel or by rectangle, converting between
 * 0xAARRGGBB colours and the stored R, G, B, A bytes. Writes that pass the range check end in
 * touch(), so the version tells a texture's owner that the pixels changed.
 */
#include "platform/overlay/BitmapData.h"

#include <algorithm>
#include <atomic>

namespace vt::overlay {

namespace {
std::atomic<uint64_t> nextId{1};
}

BitmapData::BitmapData(int width, int height, uint32_t fillArgb)
    : width_(std::max(0, width)), height_(std::max(0, height)), id_(nextId++) {
    // A fill of 0 leaves the buffer as resize made it, with version 1; any other colour goes
    // through fillRect and leaves the version at 2.
    bitmap_.width = width_;
    bitmap_.height = height_;
    bitmap_.pixels.resize(size_t(width_) * size_t(height_) * 4);
    if (fillArgb) fillRect(0, 0, width_, height_, fillArgb);
}

BitmapData::BitmapData(image::Bitmap&& decoded)
    : width_(std::max(0, decoded.width)), height_(std::max(0, decoded.height)), id_(nextId++) {
    bitmap_ = std::move(decoded);
    // The accessors index by width_ and height_ alone, so a buffer of any other length is dropped
    // and the object becomes an empty 0 x 0 bitmap.
    if (bitmap_.pixels.size() != size_t(width_) * size_t(height_) * 4) {
        width_ = height_ = 0;
        bitmap_ = image::Bitmap();
    }
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const uint8_t* p = &bitmap_.pixels[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    return uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &bitmap_.pixels[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    p[0] = uint8_t(argb >> 16), p[1] = uint8_t(argb >> 8), p[2] = uint8_t(argb), p[3] = uint8_t(argb >> 24);
    touch();
}

void BitmapData::fillRect(int x, int y, int w, int h, uint32_t argb) {
    // Clips to the bitmap: x -2 with width 5 covers columns 0 to 2.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(width_, x + std::max(0, w)), y1 = std::min(height_, y + std::max(0, h));
    for (int yy = y0; yy < y1; ++yy) {
        uint8_t* p = &bitmap_.pixels[(size_t(yy) * size_t(width_) + size_t(x0)) * 4];
        for (int xx = x0; xx < x1; ++xx, p += 4) {
            p[0] = uint8_t(argb >> 16), p[1] = uint8_t(argb >> 8), p[2] = uint8_t(argb), p[3] = uint8_t(argb >> 24);
        }
    }
    touch();
}

}  // namespace vt::overlay
