#pragma once
// A fill bar in a three-slice frame, filled by a slanted image or by a three-slice (with a short image for
// fills too short for the three-slice's ends). pct reads back what was given; the drawing takes it bounded to
// 0..1. A short fill never gets a negative width.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "display/text/ColorUtil.h"
#include "display/tween/PctTarget.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class GpuContentDisplayBase;
class UIGrid3Manager;

class ShareProgress : public gpu::Sprite, public PctTarget {
public:
    static std::shared_ptr<ShareProgress> create(GpuContentDisplayBase* c, const std::string& fill, int32_t width,
                                                 int32_t height = 20, bool grid3Fill = false,
                                                 const std::optional<ColorSet>& color = std::nullopt);
    void setPct(double v) override;
    double pct() const { return pct_; }

    const std::shared_ptr<UIGrid3Manager>& frame() const { return frame_; }
    const gpu::ImagePtr& imageFill() const { return imageFill_; }
    const std::shared_ptr<UIGrid3Manager>& grid3Fill() const { return grid3Fill_; }
    const gpu::ImagePtr& shortFill() const { return short_; }
    // The drawn width of the image fill and of the short fill (texture width times scale).
    double imageFillWidth() const { return imageFill_ ? fillNativeW_ * imageFill_->scaleX() : 0; }
    double shortFillWidth() const { return short_ ? shortNativeW_ * short_->scaleX() : 0; }

protected:
    ShareProgress() = default;

private:
    int32_t width_ = 0;
    double pct_ = 0;
    double fillNativeW_ = 0, shortNativeW_ = 0;
    std::shared_ptr<UIGrid3Manager> frame_, grid3Fill_;
    gpu::ImagePtr imageFill_, short_;
};

}  // namespace vt
