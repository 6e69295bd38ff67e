#pragma once
// A texture: a GPU picture (ConcreteTexture) or a rectangle cut from one (SubTexture). Sizes are in display
// points: pixels divided by the texture's scale. Texture coordinates of a texture run from 0 to 1 over its
// own area; uvMatrix() maps them to the coordinates of the GPU picture underneath.
#include <memory>
#include <optional>
#include <string>

#include "platform/gpu/Matrix.h"
#include "platform/gpu/Rectangle.h"
#include "platform/image/Bitmap.h"

namespace vt::gpu {

class ConcreteTexture;
using BitmapData = image::Bitmap;

class Texture : public std::enable_shared_from_this<Texture> {
public:
    virtual ~Texture() = default;

    virtual double width() const = 0;
    virtual double height() const = 0;
    virtual double scale() const = 0;
    double nativeWidth() const { return width() * scale(); }
    double nativeHeight() const { return height() * scale(); }
    // The GPU picture underneath (for a concrete texture, itself).
    virtual ConcreteTexture* root() const = 0;
    // The texture's own [0,1] coordinates to the root's.
    virtual const Matrix& uvMatrix() const = 0;
    // Where the texture's area lies inside the full picture it stands for, when it was trimmed (a frame of
    // (-2, -3, 20, 20) puts the area at (2, 3) inside a 20 x 20 picture); images are sized to the frame.
    const std::optional<Rectangle>& frame() const { return frame_; }
    virtual void dispose() {}

    // A new GPU texture holding the bitmap (straight RGBA), at display size = pixels / scale. No mipmaps are
    // made (the flag is accepted for callers); the format name is accepted for callers too: every texture is
    // stored as 32-bit RGBA.
    static std::shared_ptr<ConcreteTexture> fromBitmapData(const BitmapData& bitmap, bool generateMipMaps = false,
                                                           bool optimizeForRenderToTexture = false,
                                                           double scale = 1, const std::string& format = "bgra");
    // A texture from a PNG file; GpuError when the file is missing or is not a readable PNG.
    static std::shared_ptr<ConcreteTexture> fromPngFile(const std::string& path, double scale = 1);
    // A transparent texture of the size in points.
    static std::shared_ptr<ConcreteTexture> empty(double width, double height, double scale = 1);
    // A rectangle of another texture (region in the parent's points; null: all of it), optionally with a frame,
    // optionally stored turned by a quarter turn clockwise (region then holds the turned size).
    static std::shared_ptr<Texture> fromTexture(const std::shared_ptr<Texture>& texture,
                                                std::optional<Rectangle> region = std::nullopt,
                                                std::optional<Rectangle> frame = std::nullopt, bool rotated = false);

protected:
    std::optional<Rectangle> frame_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace vt::gpu

// The factories answer concrete textures: callers need the full type to use them as textures.
#include "platform/gpu/ConcreteTexture.h"
