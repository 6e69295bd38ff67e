#include "display/texture/TextureAgent.h"

#include "core/base/Utility.h"
#include "display/texture/TextureFileSource.h"
#include "platform/gpu/GpuError.h"

namespace vt {

gpu::ConcreteTexturePtr TextureAgent::fromBitmapData(const image::Bitmap& bitmap,
                                                     const std::optional<std::string>& url, bool generateMipMaps,
                                                     bool optimizeForRenderToTexture, double scale,
                                                     const std::string& format) {
    auto texture = gpu::Texture::fromBitmapData(bitmap, generateMipMaps, optimizeForRenderToTexture, scale, format);
    auto agent = std::make_shared<TextureAgent>();
    agent->_textureUrl = url;
    agent->_texture = texture;
    texture->setOnRestore([agent] { agent->onRestore(); });
    return texture;
}

gpu::ConcreteTexturePtr TextureAgent::fromBitmap(const ImageView& view, const std::optional<std::string>& url,
                                                 bool generateMipMaps, bool optimizeForRenderToTexture, double scale,
                                                 const std::string& format) {
    if (!view.hasPixels()) throw gpu::GpuError("TextureAgent: the image view has no pixels");
    return fromBitmapData(*view.bitmap, url, generateMipMaps, optimizeForRenderToTexture, scale, format);
}

void TextureAgent::onRestore() {
    Utility::debug(this, "收到lost device context的消息！");
    auto texture = _texture.lock();
    if (!_textureUrl || !texture) return;
    std::string url = *_textureUrl;
    std::weak_ptr<gpu::ConcreteTexture> weak = texture;
    TextureFileSource::instance().requestImage(url, [weak, url](const image::BitmapPtr& bmp) {
        auto t = weak.lock();
        if (!t || t->isDisposed() || !bmp) return;
        if (bmp->width != t->pixelWidth() || bmp->height != t->pixelHeight()) {
            Utility::debug(std::string("vt::TextureAgent"), "贴图尺寸不符，无法重新加载：" + url);
            return;
        }
        t->uploadBitmapData(*bmp);
        Utility::debug(std::string("vt::TextureAgent"), "贴图重新加载完毕：" + url);
    });
}

}  // namespace vt
