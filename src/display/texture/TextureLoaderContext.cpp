/*
 * Loads the atlases of one folder and reports to the waiting callbacks. startLoading() pairs
 * images with their XML and requests them, each answer goes through onLoadTextureComplete(), and
 * the last one leads to finish(). A count of open answers joins these steps, so failed images must
 * be counted down as well. The record also tells TextureManager when it is done, so the next
 * folder in the queue can start.
 */
#include "display/texture/TextureLoaderContext.h"

#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"
#include "display/texture/TextureAgent.h"
#include "display/texture/TextureFileSource.h"
#include "display/texture/TextureManager.h"

namespace vt {

void TextureLoaderContext::startLoading() {
    // These methods never clear bLoading, so a repeated call does not request the images again.
    if (bLoading) return;
    bLoading = true;
    Utility::beginTimeTracker();
    loading = 0;
    auto self = shared_from_this();
    auto& source = TextureFileSource::instance();
    std::vector<std::pair<std::string, ImageContext>> requests;
    for (const auto& [name, ref] : Utility::readAllSubFiles(path, true)) {
        if (ref.directory) continue;
        if (TextureManager::isTextureFile(name)) {
            std::string xmlPath = path + "/" + TextureManager::xmlNameOf(name);
            auto xml = source.exists(xmlPath) ? source.readXml(xmlPath) : std::nullopt;
            // An image without its XML is left out before the counting, so it does not hold up the
            // folder.
            if (!xml) {
                Utility::debug(this, "未找到文件: " + name + " 对应的xml文件");
                continue;
            }
            // The full image path is also the atlas key, the restore path and the name used for
            // the release.
            requests.push_back({path + "/" + name, ImageContext{*xml, path + "/" + name}});
        } else if (name.find(".xml", 1) == std::string::npos) {
            Utility::debug(this, "跳过文件：" + name);
        }
    }
    // With nothing to request no answer would ever come to finish the folder, so the record is
    // closed here and the queue moves on at once.
    if (requests.empty()) {
        auto& tm = TextureManager::instance();
        tm.addLoaderToMap(self);
        tm.deQueue(self);
        tm.loadFirstInQueue();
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

void TextureLoaderContext::onLoadTextureComplete(const image::BitmapPtr& bitmap, const ImageContext& ctx) {
    Utility::endTimeTracker("新的bitmap加载完毕");
    Utility::beginTimeTracker();
    if (bitmap && !bitmap->empty()) {
        try {
            auto texture = TextureAgent::fromBitmapData(*bitmap, ctx.atlasKey);
            // From here on a texture exists, so a failing atlas must dispose it; the outer catch
            // handles a failure to make the texture, when there is nothing to dispose. Both paths
            // still reach the countdown below.
            try {
                TextureManager::instance().addTextureAtlas(ctx.atlasKey,
                                                           std::make_shared<gpu::TextureAtlas>(texture, ctx.xml));
                Utility::debug(this, "贴图资源文件加载完毕：" + ctx.atlasKey);
            } catch (const std::exception& e) {
                texture->dispose();
                Utility::debug(this, "贴图资源加载失败：" + ctx.atlasKey + " " + e.what());
            }
        } catch (const std::exception& e) {
            Utility::debug(this, "贴图资源加载失败：" + ctx.atlasKey + " " + e.what());
        }
        // The pixels are on the GPU now; the decoded copy is not kept.
        TextureFileSource::instance().release(ctx.atlasKey);
    } else {
        // An image that cannot be read or decoded still counts as answered, so the folder and the queue go on.
        Utility::debug(this, "贴图资源加载失败：" + ctx.atlasKey);
    }
    Utility::endTimeTracker("2D to 3D texture");
    --loading;
    // Failures count as progress too: with three images the first answer reports 1 of 3, and the
    // last reports 3 of 3 before finish() runs.
    if (cbProgress) cbProgress(total - loading, total);
    if (loading == 0) finish();
}

void TextureLoaderContext::finish() {
    auto self = shared_from_this();
    // A copy of its own, since entries are erased from it below.
    auto map = std::make_shared<TextureMap>(TextureManager::resolveTextureMappings(path, true));
    // Names of an atlas that failed to load are left out: they would point to no atlas.
    auto& tm = TextureManager::instance();
    for (auto it = map->begin(); it != map->end();) {
        if (!tm.getTextureAtlas(it->second)) it = map->erase(it);
        else ++it;
    }
    mapTextureNameToAtlas = map;
    // Registered and taken out of the queue first, so the callbacks run when the manager's books
    // are already up to date.
    tm.addLoaderToMap(self);
    tm.deQueue(self);
    invokeCallbacks();
    // The next folder starts two frames later; the lambda captures nothing, so it does not depend
    // on this record.
    GlobalTimer::instance().runLater(2, [] { TextureManager::instance().loadFirstInQueue(); });
}

void TextureLoaderContext::invokeCallbacks() {
    // Keeps the record alive if a callback drops the last other reference to it.
    auto self = shared_from_this();
    // The loop runs over a moved list, so a callback that adds to or clears the member list cannot
    // disturb it; additions made meanwhile are not called by this loop.
    auto pending = std::move(callbacks);
    callbacks.clear();
    for (size_t i = 0; i < pending.size(); ++i) {
        if (pending[i].cb) pending[i].cb(pending[i].needMap ? mapTextureNameToAtlas : nullptr);
        if (disposed_) {
            // If the second of five callbacks disposes the record, i is 1 and 5 - 1 - 1 = 3 are
            // left uncalled.
            size_t left = pending.size() - i - 1;
            Utility::debug(this, "资源加载回调循环被中断，剩余：" + std::to_string(left) + "个callback没有被呼叫！！！");
            break;
        }
    }
}

void TextureLoaderContext::dispose() {
    // Clearing the list does not stop a running invokeCallbacks(), which works on its own list;
    // this flag does.
    disposed_ = true;
    callbacks.clear();
    cbProgress = nullptr;
    mapTextureNameToAtlas = nullptr;
}

}  // namespace vt
