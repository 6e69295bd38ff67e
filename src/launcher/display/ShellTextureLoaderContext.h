#pragma once
// The launcher's load record of one texture folder: the display core's record
// (display/core/TextureFolderLoad.h), owned by the launcher's ShellTextureManager.
#include "display/core/TextureFolderLoad.h"

namespace vt {

using ShellTextureMap = TextureMap;
using ShellTextureMapPtr = TextureMapPtr;
using ShellTextureLoadedFn = TextureLoadedFn;
using ShellTextureProgressFn = TextureProgressFn;
using ShellTextureLoaderContext = TextureFolderLoad;
using ShellTextureLoaderContextPtr = TextureFolderLoadPtr;

}  // namespace vt
