#pragma once
// The star-up movie over the hero card ("panel_hero_starup"): the content of its first two layers stands over
// the star the hero has just reached, 24 units further left for each star.
#include <array>
#include <cstdint>
#include <memory>

#include "display/anim/MultiLayerMc.h"

namespace vt {

class GpuContentDisplayBase;

class StarUpMultiLayerMc : public MultiLayerMc {
public:
    static constexpr const char* MOVIE = "panel_hero_starup";

    static std::shared_ptr<StarUpMultiLayerMc> createPath(GpuContentDisplayBase* content);
    StarUpMultiLayerMc() = default;

    void starIndex(int32_t index);
    // Where the first layer's content stands; 0 without one.
    double lightX() const;

private:
    std::array<gpu::DisplayObjectPtr, 2> kept_{};
};

}  // namespace vt
