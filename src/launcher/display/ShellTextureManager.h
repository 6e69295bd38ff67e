#pragma once
// The launcher's texture folders (its progress screen's atlases): the display core's folders
// (display/core/TextureFolders.h) in an instance of the launcher's own, kept apart from the game module's,
// reading through a file source of its own and putting work off on the launcher's scheduler.
#include <optional>
#include <string>

#include "display/core/TextureFolders.h"
#include "launcher/display/ShellTextureLoaderContext.h"

namespace vt {

class ShellTextureManager : public TextureFolders {
public:
    static ShellTextureManager& instance();
    // The launcher's file source (the resource cache; a missing file answers on the launcher's scheduler).
    static TextureFileSource& fileSource();

    // Texture name to atlas key over every image of the folder whose atlas XML exists (storage entries
    // replacing install entries when useStorageDir).
    static ShellTextureMap resolveTextureMappings(const std::string& path, bool useStorageDir = true) {
        return instance().resolveMappings(path, useStorageDir);
    }
    // An atlas description, read at once and not cached; none when missing or not XML.
    static std::optional<std::string> readAtlasXml(const std::string& path) { return fileSource().readXml(path); }

private:
    ShellTextureManager();
};

}  // namespace vt
