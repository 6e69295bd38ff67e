#pragma once
// Loads, once per run, the texture folder every screen shares ("ui_assets/" + language + "/commonRes") and
// keeps its map.
#include <memory>

#include "display/TextureLoaderContext.h"

namespace vt {

class UICommonTextureManager {
public:
    static UICommonTextureManager& instance();

    // cb() once the common folder is ready; a later call (also while the first load runs) one frame later.
    void loadTextures(const Fn<void()>& cb);
    // Empty until the folder has loaded.
    const TextureMap& mapTxtAtlas() const { return *map_; }
    TextureMapPtr mapPtr() const { return map_; }

    void resetForTests();

private:
    UICommonTextureManager();
    void onLoaded(const TextureMapPtr& map);
    bool started_ = false;
    Fn<void()> cb_;
    TextureMapPtr map_;
};

}  // namespace vt
