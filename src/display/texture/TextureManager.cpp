/*
 * Supplies the single TextureFolders instance with its class-name strings and two hooks, one for
 * postponed work and one for file access.
 */
#include "display/texture/TextureManager.h"

#include "core/events/GlobalTimer.h"

namespace vt {

TextureManager& TextureManager::instance() {
    static TextureManager m;
    return m;
}

// Both hooks look up their singleton when called, not while this object is being built. The
// explicit reference return type keeps source from returning a copy.
TextureManager::TextureManager()
    : TextureFolders({.managerClass = "vt::TextureManager",
                      .recordClass = "vt::TextureLoaderContext",
                      .agentClass = "vt::TextureAgent",
                      .later = [](int32_t frames,
                                  std::function<void()> work) { GlobalTimer::instance().runLater(frames, std::move(work)); },
                      .source = []() -> TextureFileSource& { return TextureFileSource::instance(); }}) {}

}  // namespace vt
