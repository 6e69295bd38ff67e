#pragma once
// The load record of one texture folder of the launcher: its callbacks in order of request, the progress
// callback of the request that created it, the image counts and, once finished, the folder's texture-to-atlas
// map.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/image/Bitmap.h"
#include "platform/runtime/Fn.h"

namespace vt {

// Texture name to atlas key (the path of the atlas's sheet image).
using ShellTextureMap = std::unordered_map<std::string, std::string>;
using ShellTextureMapPtr = std::shared_ptr<const ShellTextureMap>;
// Called with the folder's map when it was asked for, else with null.
using ShellTextureLoadedFn = Fn<void(const ShellTextureMapPtr&)>;
using ShellTextureProgressFn = Fn<void(int32_t, int32_t)>;

class ShellTextureLoaderContext : public std::enable_shared_from_this<ShellTextureLoaderContext> {
public:
    struct Request {
        ShellTextureLoadedFn cb;
        bool needMap = false;
    };

    explicit ShellTextureLoaderContext(std::string p) : path(std::move(p)) {}

    std::string path;
    std::vector<Request> callbacks;
    ShellTextureProgressFn cbProgress;
    int32_t loading = 0;
    int32_t total = 0;
    bool bLoading = false;
    ShellTextureMapPtr mapTextureNameToAtlas;

    void startLoading();
    void invokeCallbacks();
    void dispose();
    bool isDisposed() const { return disposed_; }

private:
    void onLoadTextureComplete(const image::BitmapPtr& bitmap, const std::string& xml, const std::string& atlasKey);
    void finish();
    bool disposed_ = false;
};

using ShellTextureLoaderContextPtr = std::shared_ptr<ShellTextureLoaderContext>;

}  // namespace vt
