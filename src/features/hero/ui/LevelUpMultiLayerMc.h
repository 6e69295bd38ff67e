#pragma once
// The level-up movie over the hero card ("panel_hero_levelup"). Its layers 18 to 21 (backgrounds, caption and
// light) keep their art inside holders the movie moves, so a gain of experience without a new level can play
// the movie with that art hidden. A description whose layers differ there plays as it is.
#include <array>
#include <memory>

#include "display/anim/MultiLayerMc.h"

namespace vt {

class GpuContentDisplayBase;

class LevelUpMultiLayerMc : public MultiLayerMc {
public:
    static constexpr const char* MOVIE = "panel_hero_levelup";

    static std::shared_ptr<LevelUpMultiLayerMc> createPath(GpuContentDisplayBase* content);
    LevelUpMultiLayerMc() = default;

    // Shows or hides the four level-up layers' art.
    void levelUp(bool on);
    bool levelUpShown() const { return shown_; }

private:
    std::array<gpu::DisplayObjectPtr, 4> kept_{};
    bool shown_ = true;
};

}  // namespace vt
