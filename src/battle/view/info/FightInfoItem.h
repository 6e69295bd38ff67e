#pragma once
// One row of the fight statistics: the hero's card, its damage and healing as numbers and as bars relative to
// the largest of the screen.
#include <cstdint>
#include <memory>

#include "battle/view/info/FightInfoUiData.h"
#include "display/panel/GpuLayerDisplayBase.h"

namespace vt {

class FightInfoItem : public GpuLayerDisplayBase {
public:
    static constexpr int32_t BAR_WIDTH = 185;
    static constexpr int32_t OPENING_PIECE_WIDTH = 5;  // a bar always shows its opening piece

    explicit FightInfoItem(GpuContentDisplayBase* content) : content_(content) {}
    // The fixed parts; separate from construction because they join the row's layers.
    void build();
    void initData(const FightInfoUiDataPtr& row);

    // A bar's width for a value of a largest value: the share capped at 1, nothing when both are 0, and a full
    // bar for a value above an empty largest value.
    static int32_t barWidth(int64_t value, int64_t largest);

    const std::shared_ptr<GpuLayerDisplayBase>& values() const { return values_; }
    // The pieces of the damage and the healing bar as drawn (for the layout checks).
    const std::vector<gpu::DisplayObjectPtr>& damageBar() const { return damage_; }
    const std::vector<gpu::DisplayObjectPtr>& healBar() const { return heal_; }
    const std::shared_ptr<UITextField>& damageText() const { return damageText_; }
    const std::shared_ptr<UITextField>& healText() const { return healText_; }

    void dispose() override;

private:
    std::vector<gpu::DisplayObjectPtr> bar(int32_t w, double x, uint32_t top, uint32_t bottom);

    GpuContentDisplayBase* content_;
    std::shared_ptr<GpuLayerDisplayBase> values_;
    std::vector<gpu::DisplayObjectPtr> damage_, heal_;
    std::shared_ptr<UITextField> damageText_, healText_;
};

}  // namespace vt
