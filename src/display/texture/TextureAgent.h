#pragma once
// Makes every texture that comes from an image file together with its restore hook: after a lost GPU context
// the hook reads the file again and uploads it into the same texture, so atlases and single pictures come
// back by themselves. A texture made without a path is not refilled.
#include <memory>
#include <optional>
#include <string>

#include "core/res/ImageView.h"
#include "platform/gpu/ConcreteTexture.h"
#include "platform/image/Bitmap.h"

namespace vt {

class TextureAgent : public std::enable_shared_from_this<TextureAgent> {
public:
    // From the bitmap of an image view (which must hold pixels).
    static gpu::ConcreteTexturePtr fromBitmap(const ImageView& view, const std::optional<std::string>& url,
                                              bool generateMipMaps = false, bool optimizeForRenderToTexture = false,
                                              double scale = 1, const std::string& format = "bgra");
    static gpu::ConcreteTexturePtr fromBitmapData(const image::Bitmap& bitmap, const std::optional<std::string>& url,
                                                  bool generateMipMaps = false, bool optimizeForRenderToTexture = false,
                                                  double scale = 1, const std::string& format = "bgra");

    const std::optional<std::string>& textureUrl() const { return _textureUrl; }

private:
    void onRestore();
    std::optional<std::string> _textureUrl;
    // Weak: the texture's hook holds the agent, so the agent must not hold the texture alive.
    std::weak_ptr<gpu::ConcreteTexture> _texture;
};

}  // namespace vt
