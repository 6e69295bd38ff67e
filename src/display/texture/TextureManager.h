#pragma once
// The client's texture folders (display/core/TextureFolders.h): one instance, reading through the client's
// installable file source and putting work off on the framework's scheduler.
#include <string>

#include "display/core/TextureFolders.h"
#include "display/texture/TextureLoaderContext.h"

namespace vt {

class TextureManager : public TextureFolders {
public:
    static TextureManager& instance();

    // Texture name to atlas key over every image of the folder whose atlas XML exists.
    static TextureMap resolveTextureMappings(const std::string& path, bool useStorageDir = true) {
        return instance().resolveMappings(path, useStorageDir);
    }

private:
    TextureManager();
};

}  // namespace vt
