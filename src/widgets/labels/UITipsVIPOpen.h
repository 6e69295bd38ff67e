#pragma once
// The VIP lock ribbon of a button: "V" and the level, the language's label, on a slanted ribbon.
#include <cstdint>
#include <memory>

#include "display/panel/GpuLayerDisplayBase.h"

namespace vt {

class UITipsVIPOpen : public GpuLayerDisplayBase {
public:
    explicit UITipsVIPOpen(GpuContentDisplayBase* c) : c_(c) {}
    void setVip(int32_t level);
    const std::shared_ptr<UITextField>& text() const { return txt_; }

private:
    GpuContentDisplayBase* c_;
    std::shared_ptr<UITextField> txt_;
};

}  // namespace vt
