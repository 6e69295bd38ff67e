#include "display/core/TextureFolderLoad.h"

#include <optional>

#include "core/base/Utility.h"
#include "display/core/TextureFolders.h"

namespace vt {

void TextureFolderLoad::startLoading() {
    if (bLoading) return;
    bLoading = true;
    Utility::beginTimeTracker();
    loading = 0;
    auto self = shared_from_this();
    auto& owner = *owner_;
    auto& source = owner.source();
    const std::string& logClass = owner.setup().recordClass;
    std::vector<std::pair<std::string, ImageContext>> requests;
    for (const auto& [name, ref] : Utility::readAllSubFiles(path, true)) {
        if (ref.directory) continue;
        if (TextureFolders::isTextureFile(name)) {
            std::string xmlPath = path + "/" + TextureFolders::xmlNameOf(name);
            // Read through the cache even when missing: it logs the missing file itself.
            std::optional<std::string> xml;
            try {
                xml = source.readXml(xmlPath);
            } catch (const std::exception& e) {
                // A malformed atlas XML loses its image only; a throw here would stall the whole queue.
                Utility::debug(logClass, "atlas xml无法解析：" + xmlPath + " " + e.what());
            }
            if (!xml) {
                Utility::debug(logClass, "未找到文件: " + name + " 对应的xml文件");
                continue;
            }
            requests.push_back({path + "/" + name, ImageContext{*xml, path + "/" + name}});
        } else if (name.find(".xml", 1) == std::string::npos) {
            Utility::debug(logClass, "跳过文件：" + name);
        }
    }
    if (requests.empty()) {
        owner.addLoaderToMap(self);
        owner.deQueue(self);
        owner.loadFirstInQueue();
        invokeCallbacks();
        return;
    }
    // Counted before any request, so that no answer can see a partial count.
    loading = total = static_cast<int32_t>(requests.size());
    for (auto& [file, ctx] : requests) {
        // An init-capture: a structured binding cannot be captured by name everywhere we build.
        source.requestImage(file, [self, ctx = ctx](const image::BitmapPtr& bmp) { self->onLoadTextureComplete(bmp, ctx); });
    }
}

void TextureFolderLoad::onLoadTextureComplete(const image::BitmapPtr& bitmap, const ImageContext& ctx) {
    // A record given up while its images were on the way registers nothing.
    if (disposed_) return;
    auto& owner = *owner_;
    const std::string& logClass = owner.setup().recordClass;
    Utility::endTimeTracker("新的bitmap加载完毕");
    Utility::beginTimeTracker();
    if (bitmap && !bitmap->empty()) {
        try {
            auto texture = owner.makeSheetTexture(*bitmap, ctx.atlasKey);
            try {
                owner.addTextureAtlas(ctx.atlasKey, std::make_shared<gpu::TextureAtlas>(texture, ctx.xml));
                Utility::debug(logClass, "贴图资源文件加载完毕：" + ctx.atlasKey);
            } catch (const std::exception& e) {
                texture->dispose();
                Utility::debug(logClass, "贴图资源加载失败：" + ctx.atlasKey + " " + e.what());
            }
        } catch (const std::exception& e) {
            Utility::debug(logClass, "贴图资源加载失败：" + ctx.atlasKey + " " + e.what());
        }
        // The pixels are on the GPU now; the decoded copy is not kept.
        owner.source().release(ctx.atlasKey);
    } else {
        // An image that cannot be read or decoded still counts as answered, so the folder and the queue go on.
        Utility::debug(logClass, "贴图资源加载失败：" + ctx.atlasKey);
    }
    Utility::endTimeTracker("2D to 3D texture");
    --loading;
    if (cbProgress) cbProgress(total - loading, total);
    if (loading == 0 && !disposed_) finish();
}

void TextureFolderLoad::finish() {
    auto self = shared_from_this();
    auto& owner = *owner_;
    auto map = std::make_shared<TextureMap>(owner.resolveMappings(path, true));
    // Names of an atlas that failed to load are left out: they would point to no atlas.
    for (auto it = map->begin(); it != map->end();) {
        if (!owner.getTextureAtlas(it->second)) it = map->erase(it);
        else ++it;
    }
    mapTextureNameToAtlas = map;
    owner.addLoaderToMap(self);
    owner.deQueue(self);
    invokeCallbacks();
    owner.loadFirstInQueueLater(2);
}

void TextureFolderLoad::invokeCallbacks() {
    auto self = shared_from_this();
    auto pending = std::move(callbacks);
    callbacks.clear();
    for (size_t i = 0; i < pending.size(); ++i) {
        if (pending[i].cb) pending[i].cb(pending[i].needMap ? mapTextureNameToAtlas : nullptr);
        if (disposed_) {
            size_t left = pending.size() - i - 1;
            Utility::debug(owner_->setup().recordClass,
                           "资源加载回调循环被中断，剩余：" + std::to_string(left) + "个callback没有被呼叫！！！");
            break;
        }
    }
}

void TextureFolderLoad::dispose() {
    disposed_ = true;
    callbacks.clear();
    cbProgress = nullptr;
    mapTextureNameToAtlas = nullptr;
}

}  // namespace vt
