#pragma once
// A life bar from two given images: the background stretched to width + 2 when it is 1 px wide, the fill
// centred on it, 0 wide at first.
#include <cstdint>
#include <memory>

#include "display/tween/PctTarget.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class UIHp : public gpu::Sprite, public PctTarget {
public:
    static std::shared_ptr<UIHp> create(gpu::ImagePtr bg, gpu::ImagePtr fill, int32_t width = 58);
    // Fill width = p x width, at most width.
    void setPct(double p) override;
    const gpu::ImagePtr& background() const { return bg_; }
    const gpu::ImagePtr& fill() const { return fill_; }

protected:
    UIHp() = default;

private:
    gpu::ImagePtr bg_, fill_;
    int32_t width_ = 58;
};

}  // namespace vt
