#pragma once
// The home screen's small movies of the common UI motions (red dots, glows, the click effect), built with a
// content's atlas map. A name without a description gives an empty movie, so a missing piece of art only
// leaves a gap.
#include <memory>
#include <string>

#include "display/anim/MultiLayerMc.h"

namespace vt {

class GpuContentDisplayBase;

class HomeMovies {
public:
    static constexpr const char* RED_DOT = "panel_home_new";
    static constexpr const char* BONUS_GLOW = "home_bonus_new";
    static constexpr const char* FIRST_TOPUP = "panel_new_home_first_topup";
    static constexpr const char* CLICK_FX = "panel_home_clickfx";
    static constexpr const char* AMBIENT = "panel_home_ball";

    // Looping or not, untouchable.
    static MultiLayerMcPtr make(const GpuContentDisplayBase* content, const std::string& name, bool loop);
};

}  // namespace vt
