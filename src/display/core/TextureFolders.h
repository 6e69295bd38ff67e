#pragma once
// One program's texture folders: loads them one at a time in the order asked, keeps every loaded atlas under
// the path of its sheet image, remembers the loaded folders and unloads a folder's atlases when its owner
// releases it. Textures are found in two steps: a folder's map gives the atlas key of a name,
// getTexture(key, name) the texture. The client and the launcher each hold one (TextureManager,
// ShellTextureManager), sharing nothing but this code; the setup names what differs between them.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "display/core/TextureFileSource.h"
#include "display/core/TextureFolderLoad.h"
#include "platform/gpu/TextureAtlas.h"

namespace vt {

struct TextureFoldersSetup {
    // The classes the log lines name: the manager, its load records, the textures' restore agents.
    std::string managerClass;
    std::string recordClass;
    std::string agentClass;
    // The program's scheduler, in frames.
    FrameDelay later;
    // Where the files are read (asked at each use: the client's source can be replaced).
    std::function<TextureFileSource&()> source;
};

class TextureFolders {
public:
    explicit TextureFolders(TextureFoldersSetup setup);
    virtual ~TextureFolders();
    TextureFolders(const TextureFolders&) = delete;
    TextureFolders& operator=(const TextureFolders&) = delete;

    // A sheet image name: ends, from its last dot, in ".png" (exact case; this runtime packages no other
    // image kind).
    static bool isTextureFile(const std::string& name);
    // The image's atlas XML: the part of the name before its first dot, then ".xml".
    static std::string xmlNameOf(const std::string& imageName);
    // Texture name to atlas key over every image of the folder whose atlas XML exists (storage entries
    // replacing install entries when useStorageDir).
    TextureMap resolveMappings(const std::string& path, bool useStorageDir = true) const;

    // A folder already loaded answers one frame later; one queued already takes the callback on (a second
    // progress callback is ignored); otherwise the folder is queued and the queue's head starts.
    void loadTextures(const std::string& path, const TextureLoadedFn& cb, bool needResolveXml = false,
                      const TextureProgressFn& cbProgress = nullptr);
    // Starts decoding the folder's sheets (those loadTextures() would load) on other threads, for a load to
    // come that then takes their pixels; a folder loaded or queued already is not read.
    void decodeAhead(const std::string& path);
    // Forgets a loaded folder and unloads every atlas its map names; nothing for a folder not loaded.
    void clearPath(const std::string& path);
    // Disposes the atlas under the key and its texture's restore agent; nothing for a key without one.
    void unloadTextureAtlas(const std::string& key);
    gpu::TextureAtlasPtr getTextureAtlas(const std::string& key) const;
    gpu::TexturePtr getTexture(const std::string& key, const std::string& name) const;
    bool checkTexture(const std::string& key, const std::string& name) const { return getTexture(key, name) != nullptr; }

    // Used by the load records.
    void loadFirstInQueue();
    // The same some frames later, if these folders still exist then.
    void loadFirstInQueueLater(int32_t frames);
    void deQueue(const TextureFolderLoadPtr& record);
    void addLoaderToMap(const TextureFolderLoadPtr& record);
    void addTextureAtlas(const std::string& key, const gpu::TextureAtlasPtr& atlas);
    gpu::ConcreteTexturePtr makeSheetTexture(const image::Bitmap& bitmap, const std::string& atlasKey) const;
    const TextureFoldersSetup& setup() const { return setup_; }
    TextureFileSource& source() const { return setup_.source(); }

    bool isLoaded(const std::string& path) const { return loaded_.count(path) > 0; }
    size_t queued() const { return queue_.size(); }
    // Tests: forget every folder and atlas (atlases are disposed).
    void resetForTests();

private:
    TextureFoldersSetup setup_;
    std::unordered_map<std::string, gpu::TextureAtlasPtr> atlases_;
    std::unordered_map<std::string, TextureFolderLoadPtr> loaded_;
    std::deque<TextureFolderLoadPtr> queue_;
    // Work put off on the scheduler checks it: the folders may be gone by then.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vt
