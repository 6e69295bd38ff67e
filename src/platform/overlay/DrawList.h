#pragma once
// The overlay flattened into textured quads, bottom to top, for whoever draws it: the GPU layer after the stage,
// or the software renderer (cached pictures, tests). Solid fills are quads of a 1 x 1 white bitmap tinted with
// their colour; text fields are drawn into bitmaps at the scale they are shown at, so they stay sharp when the
// overlay is scaled as a whole.
#include <optional>
#include <vector>

#include "platform/overlay/BitmapData.h"
#include "platform/overlay/DisplayObject.h"

namespace vt::overlay {

struct Quad {
    BitmapDataPtr bitmap;
    // Corners in target pixels: top-left, top-right, bottom-left, bottom-right (a parallelogram).
    Point corners[4];
    // The part of the bitmap shown, as fractions of its size.
    double u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    uint32_t color = 0xFFFFFF;  // multiplies the bitmap's colour
    double alpha = 1;
    bool smoothing = true;
    // Only for turned quads under a mask: the rectangle (target pixels) outside which nothing is drawn. Quads
    // with sides along the axes are cut to their mask already.
    std::optional<Rect> clip;
};

class DrawList {
public:
    // The quads of `root` and everything below it. `toTarget` maps the root's own coordinates to target pixels
    // (for the stage: its transform).
    static std::vector<Quad> build(const DisplayObject& root, const Matrix& toTarget);
    static std::vector<Quad> build(const DisplayObject& root) { return build(root, root.transform()); }
    // The 1 x 1 white bitmap of solid fills.
    static const BitmapDataPtr& white();
    // Pixels per local unit under a transform (the larger axis), rounded so that caches survive float noise.
    static double scaleOf(const Matrix& m);
};

}  // namespace vt::overlay
