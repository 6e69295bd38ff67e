#pragma once
// One rising text line of the rewards show: played with the "forest_bonus_item" motion, which removes and
// disposes the line at its end.
#include <memory>

#include "platform/gpu/Sprite.h"

namespace vt {

class GpuContentDisplayBase;
class UIGpuAnimationNew;

class CommonGetBonusNameAni {
public:
    static constexpr const char* MOTION = "forest_bonus_item";
    CommonGetBonusNameAni(GpuContentDisplayBase* c, gpu::SpritePtr line);
    // A line still rising when its show goes ends with it (the motion would otherwise keep itself and the line).
    ~CommonGetBonusNameAni();
    void start();
    const gpu::SpritePtr& line() const { return line_; }

private:
    GpuContentDisplayBase* c_;
    gpu::SpritePtr line_;
    std::shared_ptr<UIGpuAnimationNew> motion_;
};

}  // namespace vt
