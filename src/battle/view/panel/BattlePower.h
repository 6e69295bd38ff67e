#pragma once
// The rage gauge of the bottom bar: the partial rage as a red fill over a 201 px track (a small remainder
// still shows, as a slanted 8 px sliver), and the count of full beans with a looping glow once there is one.
#include <memory>

#include "display/panel/GpuLayerDisplayBase.h"

namespace vt {

class MultiLayerMc;
class UIAutoNumber;
class UIGrid3Manager;

class BattlePower : public GpuLayerDisplayBase {
public:
    static constexpr const char* GLOW = "panel_battle_power";
    static constexpr double TRACK_WIDTH = 201;
    static constexpr int32_t SLIVER_BELOW = 16;

    explicit BattlePower(GpuContentDisplayBase* content);

    void setPowerPct(double p);
    void setSkillNum(double n);

    const gpu::SpritePtr& fillLayer() const { return fill_; }
    const gpu::SpritePtr& beanGroup() const { return beans_; }
    const std::shared_ptr<UIAutoNumber>& counter() const { return counter_; }
    const std::shared_ptr<MultiLayerMc>& glow() const { return glow_; }

    void dispose() override;

private:
    GpuContentDisplayBase* content_;
    gpu::SpritePtr fill_, beans_;
    std::shared_ptr<UIAutoNumber> counter_;
    std::shared_ptr<MultiLayerMc> glow_;
};

}  // namespace vt
