#include "platform/gpu/SubTexture.h"

#include <numbers>

#include "platform/gpu/GpuError.h"

namespace vt::gpu {

SubTexture::SubTexture(std::shared_ptr<Texture> parent, std::optional<Rectangle> region, bool ownsParent,
                       std::optional<Rectangle> frame, bool rotated)
    : parent_(std::move(parent)), ownsParent_(ownsParent), rotated_(rotated) {
    if (!parent_) throw GpuError("SubTexture: null parent texture");
    region_ = region ? *region : Rectangle(0, 0, parent_->width(), parent_->height());
    frame_ = frame;
    width_ = rotated ? region_.height : region_.width;
    height_ = rotated ? region_.width : region_.height;
    // Own [0,1] -> region within the parent's [0,1]. A turned region holds our top-left at its top-right:
    // (u, v) -> (1 - v, u) before scaling into the region.
    if (rotated) {
        uv_.translate(0, -1);
        uv_.rotate(std::numbers::pi / 2);
    }
    double pw = parent_->width(), ph = parent_->height();
    uv_.scale(pw > 0 ? region_.width / pw : 0, ph > 0 ? region_.height / ph : 0);
    uv_.translate(pw > 0 ? region_.x / pw : 0, ph > 0 ? region_.y / ph : 0);
    uv_.concat(parent_->uvMatrix());
}

void SubTexture::dispose() {
    if (ownsParent_) parent_->dispose();
}

}  // namespace vt::gpu
