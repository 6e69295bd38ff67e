#pragma once
// One texture folder loaded at most once per run, for the managers that share a folder between screens: the
// first load() starts it and calls cb when it is ready; every later call schedules cb one frame later, whether
// or not the first load has finished.
#include <memory>
#include <string>

#include "display/texture/TextureLoaderContext.h"

namespace vt {

class OnceTextureFolder {
public:
    OnceTextureFolder();
    OnceTextureFolder(const OnceTextureFolder&) = delete;
    OnceTextureFolder& operator=(const OnceTextureFolder&) = delete;

    void load(const std::string& path, const Fn<void()>& cb);
    // Runs once the map is in place, before the caller's cb (for work derived from the map).
    Fn<void()> onMapReady;

    // Empty until the folder has loaded.
    const TextureMapPtr& map() const { return map_; }

    void reset();

private:
    void onLoaded(const TextureMapPtr& map);
    bool started_ = false;
    Fn<void()> cb_;
    TextureMapPtr map_;
};

}  // namespace vt
