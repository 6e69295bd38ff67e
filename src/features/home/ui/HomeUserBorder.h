#pragma once
// The level ring of the home screen: the level badge and level in the middle, the experience arc on the left
// (fills as experience grows toward the level's need) and the energy arc on the right with "current/cap" beside
// the energy icon. It only draws what it is given.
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
