#include "screens/confirm/DialogBackdrop.h"

namespace vt {

void addDialogBackdrop(GpuContentDisplayBase& c, double w, double h) {
    // Both textures are single images, stretched: the band keeps its own height.
    c.addBottomChild(&c, {.texture = "confirm_bg_grid9", .width = w});
    if (auto bottom = c.addBottomChild(&c, {.texture = "confirm_bg_grid9", .y = h, .width = w}))
        bottom->setScaleY(-1);  // the same band mirrored along the bottom
    // The veil's small texture, stretched, fades out over its outer half texel; it reaches that far past each edge
    // so the screen is dimmed evenly up to its borders.
    if (auto veil = c.addBottomChild(&c, {.texture = "black_grid9", .alpha = 0.8})) {
        const double mx = veil->width() > 0 ? w / veil->width() : 0, my = veil->height() > 0 ? h / veil->height() : 0;
        veil->setX(-mx);
        veil->setY(-my);
        veil->setWidth(w + 2 * mx);
        veil->setHeight(h + 2 * my);
    }
}

}  // namespace vt
