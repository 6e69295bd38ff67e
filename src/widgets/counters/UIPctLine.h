#pragma once
// A segmented fill bar: a half-transparent background, a tinted fill and segments + 1 dark dividers.
#include <cstdint>
#include <memory>
#include <optional>

#include "display/text/ColorUtil.h"
#include "display/tween/PctTarget.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class GpuContentDisplayBase;

class UIPctLine : public gpu::Sprite, public PctTarget {
public:
    static std::shared_ptr<UIPctLine> create(GpuContentDisplayBase* c, int32_t width, int32_t height,
                                             int32_t segments = 20);
    void setColor(const std::optional<ColorSet>& c);
    // Fill width = width x p, a fraction above 1 taken as 1.
    void setPct(double p) override;
    const gpu::ImagePtr& fill() const { return fill_; }
    const std::vector<gpu::ImagePtr>& dividers() const { return dividers_; }

protected:
    UIPctLine() = default;

private:
    int32_t width_ = 0;
    gpu::ImagePtr fill_;
    std::vector<gpu::ImagePtr> dividers_;
};

}  // namespace vt
