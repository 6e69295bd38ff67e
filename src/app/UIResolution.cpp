/*
 * Derives the scene size and scale from the screen's pixel size.
 */
#include "app/UIResolution.h"

#include <algorithm>

namespace vt {

void UIResolution::setScreenSize(double width, double height) {
    if (width <= 0 || height <= 0) {
        sceneWidth_ = DESIGN_WIDTH;
        sceneHeight_ = DESIGN_HEIGHT;
        scale_ = 1;
        return;
    }
    // A 1920 x 1440 screen gives min(1.5, 2) = 1.5 and a 1280 x 960 scene.
    scale_ = std::min(width / DESIGN_WIDTH, height / DESIGN_HEIGHT);
    sceneWidth_ = std::max(DESIGN_WIDTH, width / scale_);
    sceneHeight_ = std::max(DESIGN_HEIGHT, height / scale_);
}

}  // namespace vt
