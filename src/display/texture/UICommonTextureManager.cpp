/*
 * Hands the shared folder's path and the caller's callback to a OnceTextureFolder, building the
 * path from DisplayHost's base at each call.
 */
#include "display/texture/UICommonTextureManager.h"

#include "display/base/DisplayHost.h"

namespace vt {

UICommonTextureManager& UICommonTextureManager::instance() {
    static UICommonTextureManager m;
    return m;
}

void UICommonTextureManager::loadTextures(const Fn<void()>& cb) {
    folder_.load(DisplayHost::get().uiUrlBase() + "/commonRes", cb);
}

void UICommonTextureManager::resetForTests() { folder_.reset(); }

}  // namespace vt
