/*
 * Stores the screen size and builds both bars from it when the texture folder has loaded, so the
 * size has to be set before then.
 */
#include "screens/black/BlackContent.h"

#include "display/geom/UIGrid9Manager.h"

namespace vt {

BlackContent::BlackContent() {
    setTexturePath(TEXTURE_PATH);
    registerTextuerLoadedComplete(Fn<void()>(this, &BlackContent::build));
}

void BlackContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

void BlackContent::build() {
    addUIGrid9(this, {.texture = "top_grid9", .width = static_cast<int32_t>(w_), .height = BAR_HEIGHT});
    // With a height of 720 the bar's top is at 506.
    addUIGrid9(this, {.texture = "bottom_grid9", .width = static_cast<int32_t>(w_), .height = BAR_HEIGHT,
                      .y = h_ - BAR_HEIGHT});
    built_ = true;
}

}  // namespace vt
