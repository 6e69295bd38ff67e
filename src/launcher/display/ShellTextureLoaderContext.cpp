#include "launcher/display/ShellTextureLoaderContext.h"

#include "core/base/Utility.h"
#include "core/res/ResManager.h"
#include "launcher/core/ShellGlobalTimer.h"
#include "launcher/display/ShellTextureAgent.h"
#include "launcher/display/ShellTextureManager.h"
#include "platform/gpu/TextureAtlas.h"

namespace vt {

namespace {
constexpr const char* kClass = "vt.updater.shell.core.ShellTextureLoaderContext";
}

void ShellTextureLoaderContext::startLoading() {
    if (bLoading) return;
    bLoading = true;
    Utility::beginTimeTracker();
    loading = 0;
    auto self = shared_from_this();
    struct Image {
        std::string file, xml;
    };
    std::vector<Image> images;
    for (const auto& [name, ref] : Utility::readAllSubFiles(path, true)) {
        if (ref.directory) continue;
        if (ShellTextureManager::isTextureFile(name)) {
            const std::string xmlPath = path + "/" + ShellTextureManager::xmlNameOf(name);
            auto xml = ResManager::instance().checkRes(xmlPath) ? ShellTextureManager::readAtlasXml(xmlPath)
                                                                : std::nullopt;
            if (!xml) {
                Utility::debug(kClass, "未找到文件: " + name + " 对应的xml文件");
                continue;
            }
            images.push_back({path + "/" + name, *xml});
        } else if (name.find(".xml", 1) == std::string::npos) {
            Utility::debug(kClass, "跳过文件：" + name);
        }
    }
    auto& tm = ShellTextureManager::instance();
    if (images.empty()) {
        tm.addLoaderToMap(self);
        tm.deQueue(self);
        tm.loadFirstInQueue();
        invokeCallbacks();
        return;
    }
    // Counted before any request, so that no answer can see a partial count.
    loading = total = static_cast<int32_t>(images.size());
    for (auto& img : images) {
        auto answered = std::make_shared<bool>(false);
        auto view = ResManager::instance().getDisplayRes(
            img.file, [self, img, answered](const ImageViewPtr& v, const amf::Value&) {
                *answered = true;
                self->onLoadTextureComplete(v && v->hasPixels() ? v->bitmap : nullptr, img.xml, img.file);
            });
        // A file gone between the listing and the request: the cache makes no call, so answer on the next
        // frame (never inside this loop, which is still counting on the others).
        if (!view && !*answered)
            ShellGlobalTimer::instance().runLater(
                1, [self, img] { self->onLoadTextureComplete(nullptr, img.xml, img.file); });
    }
}

void ShellTextureLoaderContext::onLoadTextureComplete(const image::BitmapPtr& bitmap, const std::string& xml,
                                                      const std::string& atlasKey) {
    if (disposed_) return;
    Utility::endTimeTracker("新的bitmap加载完毕");
    Utility::beginTimeTracker();
    if (bitmap && !bitmap->empty()) {
        try {
            auto texture = ShellTextureAgent::fromBitmap(*bitmap, atlasKey);
            try {
                ShellTextureManager::instance().addTextureAtlas(atlasKey,
                                                                std::make_shared<gpu::TextureAtlas>(texture, xml));
                Utility::debug(kClass, "贴图资源文件加载完毕：" + atlasKey);
            } catch (const std::exception& e) {
                texture->dispose();
                Utility::debug(kClass, "贴图资源加载失败：" + atlasKey + " " + e.what());
            }
        } catch (const std::exception& e) {
            Utility::debug(kClass, "贴图资源加载失败：" + atlasKey + " " + e.what());
        }
        // The pixels are on the GPU now; the decoded copy is not kept.
        ResManager::instance().unloadRes(atlasKey, true);
    } else {
        // An image that cannot be read or decoded still counts as answered, so the folder and the queue go on.
        Utility::debug(kClass, "贴图资源加载失败：" + atlasKey);
    }
    Utility::endTimeTracker("2D to 3D texture");
    --loading;
    if (cbProgress) cbProgress(total - loading, total);
    if (loading == 0) finish();
}

void ShellTextureLoaderContext::finish() {
    auto self = shared_from_this();
    auto& tm = ShellTextureManager::instance();
    auto map = std::make_shared<ShellTextureMap>(ShellTextureManager::resolveTextureMappings(path, true));
    // Names of an atlas that failed to load are left out: they would point to no atlas.
    for (auto it = map->begin(); it != map->end();) {
        if (!tm.getTextureAtlas(it->second)) it = map->erase(it);
        else ++it;
    }
    mapTextureNameToAtlas = map;
    tm.addLoaderToMap(self);
    tm.deQueue(self);
    invokeCallbacks();
    ShellGlobalTimer::instance().runLater(2, [] { ShellTextureManager::instance().loadFirstInQueue(); });
}

void ShellTextureLoaderContext::invokeCallbacks() {
    auto self = shared_from_this();
    auto pending = std::move(callbacks);
    callbacks.clear();
    for (size_t i = 0; i < pending.size(); ++i) {
        if (pending[i].cb) pending[i].cb(pending[i].needMap ? mapTextureNameToAtlas : nullptr);
        if (disposed_) {
            const size_t left = pending.size() - i - 1;
            Utility::debug(kClass,
                           "资源加载回调循环被中断，剩余：" + std::to_string(left) + "个callback没有被呼叫！！！");
            break;
        }
    }
}

void ShellTextureLoaderContext::dispose() {
    disposed_ = true;
    callbacks.clear();
    cbProgress = nullptr;
    mapTextureNameToAtlas = nullptr;
}

}  // namespace vt
