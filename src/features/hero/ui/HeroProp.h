#pragma once
// One attribute gain line: the attribute's name (life, attack, defence, or a caller's text for any other
// type) and "+" with the gain's whole part, its right edge at x 288. The hero information stacks them after a
// level-up, strengthen or star-up.
#include <cstdint>
#include <memory>
#include <string>

#include "display/panel/GpuLayerDisplayBase.h"

namespace vt {

class HeroProp : public GpuLayerDisplayBase {
public:
    explicit HeroProp(GpuContentDisplayBase* c) : c_(c) {}
    void initData(int32_t type, double value, const std::string& text = "");
    static std::string nameOf(int32_t type, const std::string& text);
    static std::string gainOf(double value);
    const std::string& nameText() const { return name_; }
    const std::string& gainText() const { return gain_; }

private:
    GpuContentDisplayBase* c_;
    std::string name_, gain_;
};

}  // namespace vt
