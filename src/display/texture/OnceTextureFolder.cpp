/*
 * Hands the first load() to TextureManager and keeps the resulting map for later callers, until
 * reset() makes the next load() ask again.
 */
#include "display/texture/OnceTextureFolder.h"

#include "core/events/GlobalTimer.h"
#include "display/texture/TextureManager.h"

namespace vt {

OnceTextureFolder::OnceTextureFolder() : map_(std::make_shared<TextureMap>()) {}

void OnceTextureFolder::load(const std::string& path, const Fn<void()>& cb) {
    if (started_) {
        Fn<void()> fn = cb;
        GlobalTimer::instance().runLater(1, [fn] {
            if (fn) fn();
        });
        return;
    }
    cb_ = cb;
    started_ = true;
    TextureManager::instance().loadTextures(path, TextureLoadedFn(this, &OnceTextureFolder::onLoaded), true);
}

void OnceTextureFolder::onLoaded(const TextureMapPtr& map) {
    // A null answer becomes an empty map, so map() never returns null.
    map_ = map ? map : std::make_shared<TextureMap>();
    if (onMapReady) onMapReady();
    // The member is emptied before the call, so cb may use this object again, even reset() it.
    auto cb = cb_;
    cb_ = nullptr;
    if (cb) cb();
}

void OnceTextureFolder::reset() {
    started_ = false;
    cb_ = nullptr;
    map_ = std::make_shared<TextureMap>();
}

}  // namespace vt
