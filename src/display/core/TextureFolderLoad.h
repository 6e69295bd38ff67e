#pragma once
// The load record of one texture folder: its callbacks in order of request, the progress callback of the
// request that created it, the image counts and, once finished, the folder's texture-to-atlas map. It belongs
// to one program's texture folders (TextureFolders), which keep it queued, then loaded, until it is cleared.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/image/Bitmap.h"
#include "platform/runtime/Fn.h"

namespace vt {

class TextureFolders;

// Texture name to atlas key (the path of the atlas's sheet image).
using TextureMap = std::unordered_map<std::string, std::string>;
using TextureMapPtr = std::shared_ptr<const TextureMap>;
// Called with the folder's map when it was asked for, else with null.
using TextureLoadedFn = Fn<void(const TextureMapPtr&)>;
using TextureProgressFn = Fn<void(int32_t, int32_t)>;

class TextureFolderLoad : public std::enable_shared_from_this<TextureFolderLoad> {
public:
    struct Request {
        TextureLoadedFn cb;
        bool needMap = false;
    };

    TextureFolderLoad(TextureFolders& owner, std::string p) : path(std::move(p)), owner_(&owner) {}

    std::string path;
    std::vector<Request> callbacks;
    TextureProgressFn cbProgress;
    int32_t loading = 0;
    int32_t total = 0;
    bool bLoading = false;
    TextureMapPtr mapTextureNameToAtlas;

    void startLoading();
    void invokeCallbacks();
    // Drops the callbacks and the map; an image answering afterwards is ignored.
    void dispose();
    bool isDisposed() const { return disposed_; }

private:
    struct ImageContext {
        std::string xml;
        std::string atlasKey;
    };
    void onLoadTextureComplete(const image::BitmapPtr& bitmap, const ImageContext& ctx);
    void finish();
    // The owner outlives its records' work: it disposes them before it goes.
    TextureFolders* owner_;
    bool disposed_ = false;
};

using TextureFolderLoadPtr = std::shared_ptr<TextureFolderLoad>;

}  // namespace vt
