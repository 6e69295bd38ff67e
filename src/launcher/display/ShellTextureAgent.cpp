#include "launcher/display/ShellTextureAgent.h"

#include "core/base/Utility.h"
#include "core/res/ResManager.h"

namespace vt {

namespace {
constexpr const char* kClass = "vt.updater.shell.core.ShellTextureAgent";
}

gpu::ConcreteTexturePtr ShellTextureAgent::fromBitmap(const image::Bitmap& bitmap,
                                                      const std::optional<std::string>& url) {
    auto texture = gpu::Texture::fromBitmapData(bitmap);
    auto agent = std::make_shared<ShellTextureAgent>();
    agent->url_ = url;
    agent->texture_ = texture;
    texture->setOnRestore([agent] { agent->onRestore(); });
    return texture;
}

void ShellTextureAgent::removeAgent(const gpu::TexturePtr& texture) {
    if (!texture) return;
    if (auto* base = texture->root()) base->setOnRestore(nullptr);
}

void ShellTextureAgent::onRestore() {
    Utility::debug(kClass, "收到lost device context的消息！");
    auto texture = texture_.lock();
    if (!url_ || !texture) return;
    const std::string url = *url_;
    std::weak_ptr<gpu::ConcreteTexture> weak = texture;
    ResManager::instance().getDisplayRes(url, [weak, url](const ImageViewPtr& v, const amf::Value&) {
        auto t = weak.lock();
        if (!t || t->isDisposed() || !v || !v->hasPixels()) return;
        const auto& bmp = *v->bitmap;
        if (bmp.width != t->pixelWidth() || bmp.height != t->pixelHeight()) {
            Utility::debug(kClass, "贴图尺寸不符，无法重新加载：" + url);
            return;
        }
        t->uploadBitmapData(bmp);
        Utility::debug(kClass, "贴图重新加载完毕：" + url);
    });
}

}  // namespace vt
