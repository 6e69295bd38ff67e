/*
 * Creates textures by passing bitmaps and options on to TextureRestoreAgent. An image view is
 * first checked for pixels and then takes the same way as a plain bitmap.
 */
#include "display/texture/TextureAgent.h"

#include "display/core/TextureFileSource.h"
#include "display/core/TextureRestoreAgent.h"
#include "platform/gpu/GpuError.h"

namespace vt {

gpu::ConcreteTexturePtr TextureAgent::fromBitmapData(const image::Bitmap& bitmap,
                                                     const std::optional<std::string>& url, bool generateMipMaps,
                                                     bool optimizeForRenderToTexture, double scale,
                                                     const std::string& format) {
    // The file source is passed as a function, not a reference, so it is looked up when the agent
    // calls it and not fixed when the texture is made.
    return TextureRestoreAgent::make(
        bitmap, url, []() -> TextureFileSource& { return TextureFileSource::instance(); }, "vt::TextureAgent",
        {.generateMipMaps = generateMipMaps,
         .optimizeForRenderToTexture = optimizeForRenderToTexture,
         .scale = scale,
         .format = format});
}

gpu::ConcreteTexturePtr TextureAgent::fromBitmap(const ImageView& view, const std::optional<std::string>& url,
                                                 bool generateMipMaps, bool optimizeForRenderToTexture, double scale,
                                                 const std::string& format) {
    // The bitmap is dereferenced below, so a view without pixels is refused here with a GpuError.
    if (!view.hasPixels()) throw gpu::GpuError("TextureAgent: the image view has no pixels");
    return fromBitmapData(*view.bitmap, url, generateMipMaps, optimizeForRenderToTexture, scale, format);
}

void TextureAgent::removeAgent(const gpu::TexturePtr& texture) { TextureRestoreAgent::removeAgent(texture); }

}  // namespace vt
