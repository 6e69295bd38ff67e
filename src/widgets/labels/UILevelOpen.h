#pragma once
// The level lock of the left-side tabs: the level and its word on a plate that grows to the left of its origin.
#include <cstdint>
#include <memory>
#include <string>

#include "display/panel/GpuLayerDisplayBase.h"

namespace vt {

class UILevelOpen : public GpuLayerDisplayBase {
public:
    UILevelOpen(GpuContentDisplayBase* c, const std::string& commonStr, const std::string& bgStr,
                bool isScaleX = false);
    void setLevel(int32_t n);
    const gpu::ImagePtr& cap() const { return cap_; }
    const gpu::ImagePtr& bg() const { return bg_; }
    const std::shared_ptr<UITextField>& levelText() const { return levelTxt_; }
    const std::shared_ptr<UITextField>& levelWord() const { return word_; }

private:
    gpu::ImagePtr cap_, bg_, label_;
    std::shared_ptr<UITextField> levelTxt_, word_;
    int32_t d_ = 0;
};

}  // namespace vt
