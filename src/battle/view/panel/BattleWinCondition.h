#pragma once
// The win-condition box of the top bar: the point title and how much of the goal is done, as a percentage
// (not capped) and a fill (capped at full).
#include <memory>
#include <string>

#include "display/panel/GpuLayerDisplayBase.h"

namespace vt {

class BattleWinCondition : public GpuLayerDisplayBase {
public:
    static constexpr double FILL_WIDTH = 185;

    explicit BattleWinCondition(GpuContentDisplayBase* content);

    void setWinConditionTxt(const std::string& text);
    void setWinConditionCompletePCT(double pct);

    const std::shared_ptr<UITextField>& title() const { return title_; }
    const std::shared_ptr<UITextField>& pctText() const { return pct_; }
    const gpu::ImagePtr& fill() const { return fill_; }

private:
    std::shared_ptr<UITextField> title_, pct_;
    gpu::ImagePtr fill_;
};

}  // namespace vt
