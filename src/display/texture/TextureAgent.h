#pragma once
// Makes every texture of the client that comes from an image file together with its restore hook
// (display/core/TextureRestoreAgent.h): after a lost GPU context the hook reads the file again through the
// client's file source and uploads it into the same texture. A texture made without a path is not refilled.
#include <optional>
#include <string>

#include "core/res/ImageView.h"
#include "platform/gpu/ConcreteTexture.h"
#include "platform/image/Bitmap.h"

namespace vt {

class TextureAgent {
public:
    // From the bitmap of an image view (which must hold pixels).
    static gpu::ConcreteTexturePtr fromBitmap(const ImageView& view, const std::optional<std::string>& url,
                                              bool generateMipMaps = false, bool optimizeForRenderToTexture = false,
                                              double scale = 1, const std::string& format = "bgra");
    static gpu::ConcreteTexturePtr fromBitmapData(const image::Bitmap& bitmap, const std::optional<std::string>& url,
                                                  bool generateMipMaps = false, bool optimizeForRenderToTexture = false,
                                                  double scale = 1, const std::string& format = "bgra");
    // The texture is given up: it is no longer refilled.
    static void removeAgent(const gpu::TexturePtr& texture);
};

}  // namespace vt
