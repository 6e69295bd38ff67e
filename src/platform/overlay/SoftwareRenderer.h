#pragma once
// Draws quads into a bitmap on the CPU: pictures cached as bitmaps, and every test that looks at pixels.
#include <vector>

#include "platform/overlay/BitmapData.h"
#include "platform/overlay/DrawList.h"

namespace vt::overlay {

class SoftwareRenderer {
public:
    static void draw(BitmapData& target, const std::vector<Quad>& quads);
    // The whole tree of `root` drawn into a new bitmap of the given size (transparent where nothing lies).
    static BitmapDataPtr render(const DisplayObject& root, int width, int height);
};

}  // namespace vt::overlay
