#pragma once
// Loads, once per run, the texture folder every screen shares ("ui_assets/" + language + "/commonRes") and
// keeps its map.
#include <memory>

#include "display/texture/OnceTextureFolder.h"

namespace vt {

class UICommonTextureManager {
public:
    static UICommonTextureManager& instance();

    // cb() once the common folder is ready; a later call (also while the first load runs) one frame later.
    void loadTextures(const Fn<void()>& cb);
    // Empty until the folder has loaded.
    const TextureMap& mapTxtAtlas() const { return *folder_.map(); }
    TextureMapPtr mapPtr() const { return folder_.map(); }

    void resetForTests();

private:
    UICommonTextureManager() = default;
    OnceTextureFolder folder_;
};

}  // namespace vt
