/*
 * Starts the shared folder's load once and keeps the resulting map. The first caller's callback
 * waits in cb_ until onLoaded; later callers go through the timer instead, so theirs can run while
 * the map is still empty.
 */
#include "display/UICommonTextureManager.h"

#include "core/GlobalTimer.h"
#include "display/DisplayHost.h"
#include "display/TextureManager.h"

namespace vt {

UICommonTextureManager::UICommonTextureManager() : map_(std::make_shared<TextureMap>()) {}

UICommonTextureManager& UICommonTextureManager::instance() {
    static UICommonTextureManager m;
    return m;
}

void UICommonTextureManager::loadTextures(const Fn<void()>& cb) {
    if (started_) {
        // The lambda runs after this call has returned, so it holds a copy, not the reference.
        Fn<void()> fn = cb;
        GlobalTimer::instance().addDelayedCallback(TimerFn([fn] {
                                                       if (fn) fn();
                                                   }),
                                                   1);
        return;
    }
    cb_ = cb;
    started_ = true;
    TextureManager::instance().loadTextures(DisplayHost::instance().uiUrlBase() + "/commonRes",
                                            TextureLoadedFn(this, &UICommonTextureManager::onLoaded), true);
}

void UICommonTextureManager::onLoaded(const TextureMapPtr& map) {
    // A null result becomes an empty map because mapTxtAtlas() dereferences map_ unchecked.
    map_ = map ? map : std::make_shared<TextureMap>();
    auto cb = cb_;
    // Emptied before the call so the manager does not hold on to the callback's captures.
    cb_ = nullptr;
    if (cb) cb();
}

void UICommonTextureManager::resetForTests() {
    started_ = false;
    cb_ = nullptr;
    map_ = std::make_shared<TextureMap>();
}

}  // namespace vt
