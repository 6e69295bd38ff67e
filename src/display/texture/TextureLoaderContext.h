#pragma once
// The client's load record of one texture folder: the display core's record (display/core/TextureFolderLoad.h),
// owned by the client's TextureManager.
#include "display/core/TextureFolderLoad.h"

namespace vt {

using TextureLoaderContext = TextureFolderLoad;
using TextureLoaderContextPtr = TextureFolderLoadPtr;

}  // namespace vt
