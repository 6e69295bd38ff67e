#pragma once
// A view that shows one bitmap; it may exist before its bitmap does (the resource cache fills it when the
// decoding ends). The bitmap is shared with the cache entry: after the entry frees its pixels the view shows
// nothing.
#include <memory>
#include <string>

#include "platform/image/Bitmap.h"

namespace vt {

class ImageView {
public:
    std::string name;
    image::BitmapPtr bitmap;
    bool smoothing = false;
    // True while the view has pixels to show.
    bool hasPixels() const { return bitmap && !bitmap->empty(); }
};

using ImageViewPtr = std::shared_ptr<ImageView>;

}  // namespace vt
