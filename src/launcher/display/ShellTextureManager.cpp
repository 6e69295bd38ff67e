#include "launcher/display/ShellTextureManager.h"

#include <algorithm>
#include <sstream>
#include <unordered_set>

#include "core/base/Utility.h"
#include "core/res/ResManager.h"
#include "launcher/core/ShellGlobalTimer.h"
#include "launcher/display/ShellTextureAgent.h"

namespace vt {

namespace {
constexpr const char* kClass = "vt.updater.shell.core.ShellTextureManager";
std::string keyOf(const std::string& folder, const std::string& name) { return folder + "/" + name; }
}  // namespace

ShellTextureManager& ShellTextureManager::instance() {
    static ShellTextureManager m;
    return m;
}

bool ShellTextureManager::isTextureFile(const std::string& name) {
    const auto dot = name.rfind('.');
    return dot != std::string::npos && name.compare(dot, std::string::npos, ".png") == 0;
}

std::string ShellTextureManager::xmlNameOf(const std::string& imageName) {
    return imageName.substr(0, imageName.find('.')) + ".xml";
}

std::optional<std::string> ShellTextureManager::readAtlasXml(const std::string& path) {
    auto doc = ResManager::instance().getXMLRes(path);
    if (!doc) return std::nullopt;
    std::ostringstream out;
    doc->document().save(out, "", pugi::format_raw);
    return out.str();
}

ShellTextureMap ShellTextureManager::resolveTextureMappings(const std::string& path, bool useStorageDir) {
    ShellTextureMap map;
    for (const auto& [name, ref] : Utility::readAllSubFiles(path, useStorageDir)) {
        if (ref.directory || !isTextureFile(name)) continue;
        const std::string xmlPath = keyOf(path, xmlNameOf(name));
        if (!ResManager::instance().checkRes(xmlPath)) continue;
        auto xml = readAtlasXml(xmlPath);
        if (!xml) continue;
        try {
            for (const auto& [tex, region] : gpu::TextureAtlas::parse(*xml)) map[tex] = keyOf(path, name);
        } catch (const std::exception& e) {
            Utility::debug(kClass, "atlas xml无法解析：" + xmlPath + " " + e.what());
        }
    }
    return map;
}

void ShellTextureManager::loadTextures(const std::string& path, const ShellTextureLoadedFn& cb, bool needResolveXml,
                                       const ShellTextureProgressFn& cbProgress) {
    if (auto it = loaded_.find(path); it != loaded_.end()) {
        ShellTextureMapPtr map = needResolveXml ? it->second->mapTextureNameToAtlas : nullptr;
        ShellTextureLoadedFn fn = cb;
        ShellGlobalTimer::instance().runLater(1, [fn, map] {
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
    auto record = std::make_shared<ShellTextureLoaderContext>(path);
    record->callbacks.push_back({cb, needResolveXml});
    record->cbProgress = cbProgress;
    queue_.push_back(record);
    loadFirstInQueue();
}

void ShellTextureManager::loadFirstInQueue() {
    if (queue_.empty() || queue_.front()->bLoading) return;
    auto head = queue_.front();
    head->startLoading();
}

void ShellTextureManager::deQueue(const ShellTextureLoaderContextPtr& record) {
    auto it = std::find(queue_.begin(), queue_.end(), record);
    if (it != queue_.end()) queue_.erase(it);
}

void ShellTextureManager::addLoaderToMap(const ShellTextureLoaderContextPtr& record) { loaded_[record->path] = record; }

void ShellTextureManager::addTextureAtlas(const std::string& key, const gpu::TextureAtlasPtr& atlas) {
    atlases_[key] = atlas;
}

void ShellTextureManager::clearPath(const std::string& path) {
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

void ShellTextureManager::unloadTextureAtlas(const std::string& key) {
    auto it = atlases_.find(key);
    if (it == atlases_.end()) return;
    auto atlas = it->second;
    atlases_.erase(it);
    ShellTextureAgent::removeAgent(atlas->texture());
    atlas->dispose();
}

gpu::TextureAtlasPtr ShellTextureManager::getTextureAtlas(const std::string& key) const {
    auto it = atlases_.find(key);
    return it == atlases_.end() ? nullptr : it->second;
}

gpu::TexturePtr ShellTextureManager::getTexture(const std::string& key, const std::string& name) const {
    auto atlas = getTextureAtlas(key);
    return atlas ? atlas->getTexture(name) : nullptr;
}

void ShellTextureManager::resetForTests() {
    for (auto& [k, a] : atlases_) a->dispose();
    atlases_.clear();
    for (auto& [k, r] : loaded_) r->dispose();
    loaded_.clear();
    for (auto& r : queue_) r->dispose();
    queue_.clear();
}

}  // namespace vt
