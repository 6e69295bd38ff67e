#pragma once
// Loads texture folders one at a time in the order asked, keeps every loaded atlas under the path of its sheet
// image, remembers the loaded folders and unloads a folder's atlases when its owner releases it. Textures are
// found in two steps: a folder's map gives the atlas key of a name, getTexture(key, name) the texture.
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

#include "display/texture/TextureLoaderContext.h"
#include "platform/gpu/TextureAtlas.h"

namespace vt {

class TextureManager {
public:
    static TextureManager& instance();

    // A sheet image name: ends, from its last dot, in ".png" (exact case; this runtime packages no other
    // image kind).
    static bool isTextureFile(const std::string& name);
    // The image's atlas XML: the part of the name before its first dot, then ".xml".
    static std::string xmlNameOf(const std::string& imageName);
    // Texture name to atlas key over every image of the folder whose atlas XML exists.
    static TextureMap resolveTextureMappings(const std::string& path, bool useStorageDir = true);

    void loadTextures(const std::string& path, const TextureLoadedFn& cb, bool needResolveXml = false,
                      const TextureProgressFn& cbProgress = nullptr);
    void clearPath(const std::string& path);
    void unloadTextureAtlas(const std::string& key);
    gpu::TextureAtlasPtr getTextureAtlas(const std::string& key) const;
    gpu::TexturePtr getTexture(const std::string& key, const std::string& name) const;
    bool checkTexture(const std::string& key, const std::string& name) const { return getTexture(key, name) != nullptr; }

    // Used by the load records.
    void loadFirstInQueue();
    void deQueue(const TextureLoaderContextPtr& record);
    void addLoaderToMap(const TextureLoaderContextPtr& record);
    void addTextureAtlas(const std::string& key, const gpu::TextureAtlasPtr& atlas);

    bool isLoaded(const std::string& path) const { return loaded_.count(path) > 0; }
    size_t queued() const { return queue_.size(); }
    // Tests: forget every folder and atlas (atlases are disposed).
    void resetForTests();

private:
    TextureManager() = default;
    std::unordered_map<std::string, gpu::TextureAtlasPtr> atlases_;
    std::unordered_map<std::string, TextureLoaderContextPtr> loaded_;
    std::deque<TextureLoaderContextPtr> queue_;
};

}  // namespace vt
