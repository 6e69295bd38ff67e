#pragma once
// The launcher's textures from image files, each with its restore hook (display/core/TextureRestoreAgent.h):
// after a lost GPU context the hook reads the file again through the launcher's file source and uploads it into
// the same texture.
#include <optional>
#include <string>

#include "platform/gpu/ConcreteTexture.h"
#include "platform/image/Bitmap.h"

namespace vt {

class ShellTextureAgent {
public:
    // A new texture of the picture (no mipmaps, BGRA, scale 1); url is the file it came from (none: the texture
    // is not refilled after a context loss).
    static gpu::ConcreteTexturePtr fromBitmap(const image::Bitmap& bitmap, const std::optional<std::string>& url);
    // The texture is given up: it is no longer refilled.
    static void removeAgent(const gpu::TexturePtr& texture);
};

}  // namespace vt
