#pragma once
// The launcher's texture folders (its progress screen's atlases), kept apart from the game module's: folders
// load one at a time in the order asked, every loaded atlas is kept under the path of its sheet image, and a
// folder's map gives the atlas key of a texture name, getTexture(key, name) the texture.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "launcher/display/ShellTextureLoaderContext.h"
#include "platform/gpu/TextureAtlas.h"

namespace vt {

class ShellTextureManager {
public:
    static ShellTextureManager& instance();

    // A sheet image name: ends, from its last dot, in ".png" (the launcher's folder ships no other kind).
    static bool isTextureFile(const std::string& name);
    // The image's atlas XML: the part of the name before its first dot, then ".xml".
    static std::string xmlNameOf(const std::string& imageName);
    // Texture name to atlas key over every image of the folder whose atlas XML exists (storage entries
    // replacing install entries when useStorageDir).
    static ShellTextureMap resolveTextureMappings(const std::string& path, bool useStorageDir = true);
    // An atlas description, read at once and not cached; none when missing or not XML.
    static std::optional<std::string> readAtlasXml(const std::string& path);

    // A folder already loaded answers one frame later; one queued already takes the callback on (a second
    // progress callback is ignored); otherwise the folder is queued and the queue's head starts.
    void loadTextures(const std::string& path, const ShellTextureLoadedFn& cb, bool needResolveXml = false,
                      const ShellTextureProgressFn& cbProgress = nullptr);
    // Forgets a loaded folder and unloads every atlas its map names; nothing for a folder not loaded.
    void clearPath(const std::string& path);
    void unloadTextureAtlas(const std::string& key);
    gpu::TextureAtlasPtr getTextureAtlas(const std::string& key) const;
    gpu::TexturePtr getTexture(const std::string& key, const std::string& name) const;
    bool checkTexture(const std::string& key, const std::string& name) const {
        return getTexture(key, name) != nullptr;
    }

    // Used by the load records.
    void loadFirstInQueue();
    void deQueue(const ShellTextureLoaderContextPtr& record);
    void addLoaderToMap(const ShellTextureLoaderContextPtr& record);
    void addTextureAtlas(const std::string& key, const gpu::TextureAtlasPtr& atlas);

    bool isLoaded(const std::string& path) const { return loaded_.count(path) > 0; }
    // Tests: forget every folder and atlas (atlases are disposed).
    void resetForTests();

private:
    ShellTextureManager() = default;
    std::unordered_map<std::string, gpu::TextureAtlasPtr> atlases_;
    std::unordered_map<std::string, ShellTextureLoaderContextPtr> loaded_;
    std::deque<ShellTextureLoaderContextPtr> queue_;
};

}  // namespace vt
