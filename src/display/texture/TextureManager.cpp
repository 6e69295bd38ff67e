#include "display/texture/TextureManager.h"

#include <algorithm>
#include <unordered_set>

#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"
#include "display/texture/TextureFileSource.h"
#include "platform/gpu/GpuError.h"

namespace vt {

TextureManager& TextureManager::instance() {
    static TextureManager m;
    return m;
}

bool TextureManager::isTextureFile(const std::string& name) {
    auto dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    return name.compare(dot, std::string::npos, ".png") == 0;
}

std::string TextureManager::xmlNameOf(const std::string& imageName) {
    return imageName.substr(0, imageName.find('.')) + ".xml";
}

namespace {
std::string keyOf(const std::string& folder, const std::string& name) { return folder + "/" + name; }
}  // namespace

TextureMap TextureManager::resolveTextureMappings(const std::string& path, bool useStorageDir) {
    TextureMap map;
    auto& source = TextureFileSource::instance();
    for (const auto& [name, ref] : Utility::readAllSubFiles(path, useStorageDir)) {
        if (ref.directory || !isTextureFile(name)) continue;
        std::string xmlPath = keyOf(path, xmlNameOf(name));
        if (!source.exists(xmlPath)) continue;
        auto xml = source.readXml(xmlPath);
        if (!xml) continue;
        try {
            for (const auto& [tex, region] : gpu::TextureAtlas::parse(*xml)) map[tex] = keyOf(path, name);
        } catch (const std::exception& e) {
            Utility::debug(std::string("vt::TextureManager"), "atlas xml无法解析：" + xmlPath + " " + e.what());
        }
    }
    return map;
}

void TextureManager::loadTextures(const std::string& path, const TextureLoadedFn& cb, bool needResolveXml,
                                  const TextureProgressFn& cbProgress) {
    if (auto it = loaded_.find(path); it != loaded_.end()) {
        TextureMapPtr map = needResolveXml ? it->second->mapTextureNameToAtlas : nullptr;
        TextureLoadedFn fn = cb;
        GlobalTimer::instance().runLater(1, [fn, map] {
            if (fn) fn(map);
        });
        return;
    }
    for (auto& r : queue_) {
        if (r->path == path) {
            r->callbacks.push_back({cb, needResolveXml});
            return;
        }
    }
    auto record = std::make_shared<TextureLoaderContext>(path);
    record->callbacks.push_back({cb, needResolveXml});
    record->cbProgress = cbProgress;
    queue_.push_back(record);
    loadFirstInQueue();
}

void TextureManager::loadFirstInQueue() {
    if (queue_.empty() || queue_.front()->bLoading) return;
    auto head = queue_.front();
    head->startLoading();
}

void TextureManager::deQueue(const TextureLoaderContextPtr& record) {
    auto it = std::find(queue_.begin(), queue_.end(), record);
    if (it != queue_.end()) queue_.erase(it);
}

void TextureManager::addLoaderToMap(const TextureLoaderContextPtr& record) { loaded_[record->path] = record; }

void TextureManager::addTextureAtlas(const std::string& key, const gpu::TextureAtlasPtr& atlas) {
    atlases_[key] = atlas;
}

void TextureManager::clearPath(const std::string& path) {
    auto it = loaded_.find(path);
    if (it == loaded_.end()) return;
    auto record = it->second;
    loaded_.erase(it);
    if (record->mapTextureNameToAtlas) {
        std::unordered_set<std::string> keys;
        for (const auto& [name, key] : *record->mapTextureNameToAtlas) keys.insert(key);
        for (const auto& key : keys) unloadTextureAtlas(key);
    }
    record->dispose();
}

void TextureManager::unloadTextureAtlas(const std::string& key) {
    auto it = atlases_.find(key);
    if (it == atlases_.end()) return;
    auto atlas = it->second;
    atlases_.erase(it);
    atlas->dispose();
}

gpu::TextureAtlasPtr TextureManager::getTextureAtlas(const std::string& key) const {
    auto it = atlases_.find(key);
    return it == atlases_.end() ? nullptr : it->second;
}

gpu::TexturePtr TextureManager::getTexture(const std::string& key, const std::string& name) const {
    auto atlas = getTextureAtlas(key);
    return atlas ? atlas->getTexture(name) : nullptr;
}

void TextureManager::resetForTests() {
    for (auto& [k, a] : atlases_) a->dispose();
    atlases_.clear();
    for (auto& [k, r] : loaded_) r->dispose();
    loaded_.clear();
    for (auto& r : queue_) r->dispose();
    queue_.clear();
}

}  // namespace vt
