/*
 * Makes a texture and leaves a hook on it that asks the program's file source for the same image
 * after the GPU context is lost. The answer is uploaded into the existing texture, so whoever
 * holds that texture needs no new one.
 */
#include "display/core/TextureRestoreAgent.h"

#include "core/base/Utility.h"

namespace vt {

gpu::ConcreteTexturePtr TextureRestoreAgent::make(const image::Bitmap& bitmap, const std::optional<std::string>& url,
                                                  SourceFn source, std::string logClass, const Options& options) {
    auto texture = gpu::Texture::fromBitmapData(bitmap, options.generateMipMaps, options.optimizeForRenderToTexture,
                                                options.scale, options.format);
    auto agent = std::make_shared<TextureRestoreAgent>();
    agent->url_ = url;
    agent->source_ = std::move(source);
    agent->logClass_ = std::move(logClass);
    agent->texture_ = texture;
    // The hook is the agent's only lasting owner. A strong pointer back to the texture would close
    // a cycle and keep both alive.
    texture->setOnRestore([agent] { agent->onRestore(); });
    return texture;
}

void TextureRestoreAgent::removeAgent(const gpu::TexturePtr& texture) {
    if (!texture) return;
    // The hook sits on the concrete texture, so a part of a sheet is followed to its root first.
    // Clearing it also releases the agent.
    if (auto* base = texture->root()) base->setOnRestore(nullptr);
}

void TextureRestoreAgent::onRestore() {
    Utility::debug(logClass_, "收到lost device context的消息！");
    auto texture = texture_.lock();
    if (!url_ || !texture || !source_) return;
    const std::string url = *url_;
    std::weak_ptr<gpu::ConcreteTexture> weak = texture;
    // The closure takes copies and a weak pointer, not the agent, as the texture may be given up
    // before the image arrives.
    source_().requestImage(url, [weak, url, logClass = logClass_](const image::BitmapPtr& bmp) {
        auto t = weak.lock();
        if (!t || t->isDisposed() || !bmp) return;
        // The upload reuses the texture's storage, so a 512x256 image is refused for a 512x512
        // texture.
        if (bmp->width != t->pixelWidth() || bmp->height != t->pixelHeight()) {
            Utility::debug(logClass, "贴图尺寸不符，无法重新加载：" + url);
            return;
        }
        t->uploadBitmapData(*bmp);
        Utility::debug(logClass, "贴图重新加载完毕：" + url);
    });
}

}  // namespace vt
