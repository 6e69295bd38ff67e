#pragma once
// The level ring of the home screen: the level badge over the level in the left half, the experience arc on the
// left (fills as experience grows toward the level's need) and the energy arc on the right with "current/cap"
// under the energy icon in the right half. It only draws what it is given.
#include <cstdint>
#include <memory>

#include "features/home/ui/ArcFill.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Sprite.h"

namespace vt {

class GpuContentDisplayBase;
class UITextField;

class HomeUserBorder : public gpu::Sprite {
public:
    static std::shared_ptr<HomeUserBorder> create(GpuContentDisplayBase* content);
    // Half of the ring is this wide; the mirrored half stands beside it.
    static constexpr double HALF_W = 150;
    // The middle of the level's and of the energy's column, each inside its own half and clear of its arc.
    static constexpr double LEVEL_X = HALF_W - 60, ENERGY_X = HALF_W + 60;

    void lv(int32_t level);
    void setExp(int32_t current, int32_t maximum);
    void setEnergy(int32_t current, int32_t maximum);

    const std::shared_ptr<UITextField>& levelText() const { return lvTxt_; }
    const std::shared_ptr<UITextField>& energyText() const { return energyTxt_; }
    // The two halves of an arc (null when the atlas had no line texture).
    struct Arc {
        gpu::SpritePtr holder;
        gpu::ImagePtr upper, lower;
    };
    const Arc& expArc() const { return exp_; }
    const Arc& energyArc() const { return energy_; }

protected:
    HomeUserBorder() = default;

private:
    Arc makeArc(GpuContentDisplayBase* content, uint32_t color);
    static void fill(const Arc& arc, int32_t current, int32_t maximum);

    std::shared_ptr<UITextField> lvTxt_, energyTxt_;
    Arc exp_, energy_;
};

}  // namespace vt
