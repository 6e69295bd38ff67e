/*
 * Owns the GL textures behind pictures: creates them, fills them with premultiplied pixels and
 * rebuilds them after a context loss. An upload goes straight to GL when a context is current;
 * otherwise the premultiplied pixels wait in pending_ until glName() first needs them. Every
 * object enters a process-wide registry, which is how the static loss and restore calls reach
 * textures they were never handed. The order there matters: the loss zeroes the GL names, then the
 * restore makes empty storage and runs each hook to refill it. The Texture factories at the end
 * build on the same constructor and upload path.
 */
#include "platform/gpu/ConcreteTexture.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/gpu/Context.h"
#include "platform/gpu/GpuError.h"
#include "platform/gpu/SubTexture.h"
#include "platform/image/ImageDecoder.h"

namespace vt::gpu {

namespace {
// Raw pointers that own nothing: the constructor adds each object and the destructor takes it out.
// Being a function static, the set exists before the first texture needs it.
std::unordered_set<ConcreteTexture*>& registry() {
    static std::unordered_set<ConcreteTexture*> r;
    return r;
}

// (c * a + 127) / 255 without the division: exact for every c and a of 0..255.
inline uint8_t times(unsigned c, unsigned a) {
    // Rounds to nearest: c = 200, a = 128 gives v = 25727, then (25727 + 1 + 100) >> 8 = 100, and
    // 200 * 128 / 255 is about 100.4.
    const unsigned v = c * a + 127;
    return uint8_t((v + 1 + (v >> 8)) >> 8);
}

// Premultiplies n pixels from s into d; opaque and clear pixels, most of an atlas, take the short way.
void premultiplyPixels(const uint8_t* s, uint8_t* d, size_t n) {
    for (size_t i = 0; i < n * 4; i += 4) {
        const unsigned a = s[i + 3];
        if (a == 255) {
            std::memcpy(d + i, s + i, 4);
        } else if (a == 0) {
            // Colour under zero alpha must become zero too, or linear filtering and additive
            // blending would let it show.
            std::memset(d + i, 0, 4);
        } else {
            d[i] = times(s[i], a);
            d[i + 1] = times(s[i + 1], a);
            d[i + 2] = times(s[i + 2], a);
            d[i + 3] = uint8_t(a);
        }
    }
}

std::vector<uint8_t> premultiply(const BitmapData& bmp) {
    std::vector<uint8_t> out(bmp.pixels.size());
    premultiplyPixels(bmp.pixels.data(), out.data(), bmp.pixels.size() / 4);
    return out;
}
}  // namespace

ConcreteTexture::ConcreteTexture(int pixelWidth, int pixelHeight, double scale, bool mipMapping,
                                 bool optimizeForRenderToTexture, std::string format)
    : pixelWidth_(pixelWidth),
      pixelHeight_(pixelHeight),
      scale_(scale > 0 ? scale : 1),
      mipMapping_(mipMapping),
      optimizeForRenderToTexture_(optimizeForRenderToTexture),
      format_(std::move(format)) {
    // Both checks come before the registration: a throwing constructor runs no destructor, so an
    // entry made earlier would stay behind as a dangling pointer.
    if (pixelWidth <= 0 || pixelHeight <= 0) throw GpuError("texture of empty size");
    if (pixelWidth > 16384 || pixelHeight > 16384) throw GpuError("texture larger than 16384 pixels on a side");
    registry().insert(this);
}

ConcreteTexture::~ConcreteTexture() {
    registry().erase(this);
    // GL may only be called with a context; when none is current, there is nothing to call and the
    // name is simply dropped.
    if (name_ && Context::current()) glDeleteTextures(1, &name_);
}

const Matrix& ConcreteTexture::uvMatrix() const {
    static const Matrix identity;
    return identity;
}

// Makes or remakes the storage under the same GL name if there is one, and leaves the texture
// bound to GL_TEXTURE_2D, which the strip upload in uploadBitmapData() relies on.
void ConcreteTexture::createGl(const uint8_t* pixels, bool fill) {
    ++pixelsGeneration_;
    if (!name_) glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // OpenGL ES 2 samples a texture whose sides are not powers of two only with clamped edges and
    // a filter without mipmaps; the default minifying filter would need mipmap levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<uint8_t> zeros;
    // glTexImage2D with a null pointer leaves the contents undefined, so transparency has to be
    // sent as real zeros.
    if (!pixels && fill) {
        zeros.assign(size_t(pixelWidth_) * size_t(pixelHeight_) * 4, 0);
        pixels = zeros.data();
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixelWidth_, pixelHeight_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

unsigned ConcreteTexture::glName() {
    if (disposed_) return 0;
    if (!Context::current()) return 0;
    if (!name_) {
        createGl(pending_.empty() ? nullptr : pending_.data());
        // Swapping with an empty vector releases the memory, whereas clear() would keep the
        // capacity.
        std::vector<uint8_t>().swap(pending_);
    }
    return name_;
}

void ConcreteTexture::uploadBitmapData(const BitmapData& bitmap) {
    // Checked before the disposed test, so a wrong size throws even on a disposed texture. The
    // byte count is compared as well because the loops below read width * height * 4 bytes without
    // further checks.
    if (bitmap.width != pixelWidth_ || bitmap.height != pixelHeight_ ||
        bitmap.pixels.size() != size_t(bitmap.width) * size_t(bitmap.height) * 4)
        throw GpuError("uploadBitmapData: bitmap of " + std::to_string(bitmap.width) + "x" +
                       std::to_string(bitmap.height) + " into a texture of " + std::to_string(pixelWidth_) + "x" +
                       std::to_string(pixelHeight_));
    if (disposed_) return;
    if (!Context::current()) {
        pending_ = premultiply(bitmap);
        return;
    }
    // The texture's storage first, then its rows premultiplied a strip at a time: no second copy of a large
    // sheet is made (its fresh pages cost more than the arithmetic).
    createGl(nullptr, false);
    std::vector<uint8_t>().swap(pending_);
    const size_t rowBytes = size_t(pixelWidth_) * 4;
    // As many whole rows as fit in 256 KiB. A texture 1024 pixels wide has 4096-byte rows, so 64
    // go at a time; at a height of 100 the strips are 64 and 36 rows.
    const int rows = std::max(1, int((256 * 1024) / rowBytes));
    std::vector<uint8_t> strip(rowBytes * size_t(std::min(rows, pixelHeight_)));
    for (int y = 0; y < pixelHeight_; y += rows) {
        const int n = std::min(rows, pixelHeight_ - y);
        premultiplyPixels(bitmap.pixels.data() + size_t(y) * rowBytes, strip.data(), size_t(n) * size_t(pixelWidth_));
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, pixelWidth_, n, GL_RGBA, GL_UNSIGNED_BYTE, strip.data());
    }
}

void ConcreteTexture::clear() {
    if (disposed_) return;
    if (Context::current()) {
        createGl(nullptr);
        std::vector<uint8_t>().swap(pending_);
    } else {
        // Replaces pixels still waiting from an earlier upload, which would otherwise appear at
        // first use.
        pending_.assign(size_t(pixelWidth_) * size_t(pixelHeight_) * 4, 0);
    }
}

void ConcreteTexture::dispose() {
    if (disposed_) return;
    disposed_ = true;
    ++pixelsGeneration_;
    // Dropping the hook also releases whatever it captured.
    onRestore_ = nullptr;
    std::vector<uint8_t>().swap(pending_);
    if (name_ && Context::current()) glDeleteTextures(1, &name_);
    // Zero keeps the destructor from deleting the name a second time. The object stays registered
    // until it is destroyed.
    name_ = 0;
}

// Hooks and sizes are kept, since contextRestored() needs them to rebuild.
void ConcreteTexture::contextLost() {
    ++pixelsGeneration_;
    for (auto* t : registry()) {
        if (t->name_ && Context::current()) glDeleteTextures(1, &t->name_);
        t->name_ = 0;
        std::vector<uint8_t>().swap(t->pending_);  // what was waiting is gone with the context as well
    }
}

void ConcreteTexture::contextRestored() {
    // Works on a snapshot, because a hook may create or destroy textures and so change the
    // registry during the loop. Textures created by a hook are not in it and get no restore of
    // their own.
    std::vector<ConcreteTexture*> all(registry().begin(), registry().end());
    // Keep each alive while its hook runs (a hook may drop the last other reference).
    std::vector<std::shared_ptr<Texture>> keep;
    for (auto* t : all)
        if (auto s = t->weak_from_this().lock()) keep.push_back(std::move(s));
    for (auto* t : all) {
        if (t->disposed_ || !registry().count(t)) continue;
        t->createGl(nullptr);
        if (t->onRestore_) {
            // Called through a copy: the hook may replace itself or dispose the texture, which
            // would destroy the function while it runs.
            auto hook = t->onRestore_;
            hook();
        }
    }
}

// Counts objects, including disposed ones and those with no GL name yet.
size_t ConcreteTexture::liveCount() { return registry().size(); }

// Factories of Texture live here, beside the one concrete kind they make.
std::shared_ptr<ConcreteTexture> Texture::fromBitmapData(const BitmapData& bitmap, bool generateMipMaps,
                                                         bool optimizeForRenderToTexture, double scale,
                                                         const std::string& format) {
    auto t = std::make_shared<ConcreteTexture>(bitmap.width, bitmap.height, scale, generateMipMaps,
                                               optimizeForRenderToTexture, format);
    t->uploadBitmapData(bitmap);
    return t;
}

std::shared_ptr<ConcreteTexture> Texture::fromPngFile(const std::string& path, double scale) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw GpuError("cannot read " + path);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto bmp = image::ImageDecoder::decode(bytes, &error);
    if (!bmp) throw GpuError("cannot decode " + path + ": " + error);
    return fromBitmapData(*bmp, false, false, scale);
}

std::shared_ptr<ConcreteTexture> Texture::empty(double width, double height, double scale) {
    if (scale <= 0) scale = 1;
    // Rounds up so that a fractional size is fully covered: width 10.2 at scale 2 is 20.4, hence
    // 21 pixels, and width() then reports 10.5. A zero size throws in the constructor.
    auto t = std::make_shared<ConcreteTexture>(int(std::ceil(width * scale)), int(std::ceil(height * scale)), scale);
    t->clear();
    return t;
}

std::shared_ptr<Texture> Texture::fromTexture(const std::shared_ptr<Texture>& texture, std::optional<Rectangle> region,
                                              std::optional<Rectangle> frame, bool rotated) {
    return std::make_shared<SubTexture>(texture, region, false, frame, rotated);
}

}  // namespace vt::gpu
