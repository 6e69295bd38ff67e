/*
 * Passes the making and giving up of launcher textures on to TextureRestoreAgent, filling in the
 * file source and agent class of ShellTextureManager, so callers supply just the picture and its
 * url.
 */
#include "launcher/display/ShellTextureAgent.h"

#include "display/core/TextureRestoreAgent.h"
#include "launcher/display/ShellTextureManager.h"

namespace vt {

gpu::ConcreteTexturePtr ShellTextureAgent::fromBitmap(const image::Bitmap& bitmap,
                                                      const std::optional<std::string>& url) {
    return TextureRestoreAgent::make(bitmap, url, ShellTextureManager::fileSource,
                                     ShellTextureManager::instance().setup().agentClass, {});
}

void ShellTextureAgent::removeAgent(const gpu::TexturePtr& texture) { TextureRestoreAgent::removeAgent(texture); }

}  // namespace vt
