#include "launcher/display/ShellTextureManager.h"

#include "launcher/core/ShellGlobalTimer.h"

namespace vt {

namespace {
void later(int32_t frames, std::function<void()> work) { ShellGlobalTimer::instance().runLater(frames, std::move(work)); }
}  // namespace

ShellTextureManager& ShellTextureManager::instance() {
    static ShellTextureManager m;
    return m;
}

TextureFileSource& ShellTextureManager::fileSource() {
    static TextureFileSource source(later);
    return source;
}

ShellTextureManager::ShellTextureManager()
    : TextureFolders({.managerClass = "vt.updater.shell.core.ShellTextureManager",
                      .recordClass = "vt.updater.shell.core.ShellTextureLoaderContext",
                      .agentClass = "vt.updater.shell.core.ShellTextureAgent",
                      .later = later,
                      .source = fileSource}) {}

}  // namespace vt
