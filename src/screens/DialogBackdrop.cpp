/*
 * Draws the backdrop of a dialog into the given display: two edge bands and a dark veil at 0.8
 * alpha, with fractional widths cut to whole pixels, so 800.7 gives 800.
 */
#include "screens/DialogBackdrop.h"

#include "display/geom/UIGrid9Manager.h"

namespace vt {

void addDialogBackdrop(GpuContentDisplayBase& c, double w, double h) {
    const auto width = static_cast<int32_t>(w);
    c.addUIGrid9(&c, {.texture = "confirm_bg_grid9", .width = width, .height = 60});
    if (auto bottom = c.addUIGrid9(&c, {.texture = "confirm_bg_grid9", .width = width, .height = 60, .y = h}))
        bottom->setScaleY(-1);  // the same band mirrored along the bottom
    if (auto veil = c.addUIGrid9(&c, {.texture = "black_grid9", .width = width, .height = static_cast<int32_t>(h)}))
        veil->setAlpha(0.8);
}

}  // namespace vt
