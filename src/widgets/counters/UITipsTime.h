#pragma once
// The remaining-uses badge of a button: the count on a 3-slice plate, red at zero or below.
#include <cstdint>
#include <memory>

#include "display/panel/GpuLayerDisplayBase.h"

namespace vt {

class UIGrid3Manager;

class UITipsTime : public GpuLayerDisplayBase {
public:
    explicit UITipsTime(GpuContentDisplayBase* c);
    void setTime(int32_t t);
    const std::shared_ptr<UIGrid3Manager>& normalBg() const { return bg_; }
    const std::shared_ptr<UIGrid3Manager>& redBg() const { return redBg_; }
    const std::shared_ptr<UITextField>& number() const { return num_; }

private:
    std::shared_ptr<UIGrid3Manager> bg_, redBg_;
    std::shared_ptr<UITextField> num_;
};

}  // namespace vt
