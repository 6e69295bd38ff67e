#pragma once
// The strengthen movie over the hero card ("panel_hero_strengthen"): its first layer is the light over a quality
// rise, its second the light over a grade rise; each keeps its art inside a holder the movie moves, so a
// strengthen shows the light of what rose.
#include <memory>

#include "display/anim/MultiLayerMc.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

class GpuContentDisplayBase;

class StrengthenMultiLayerMc : public MultiLayerMc {
public:
    static constexpr const char* MOVIE = "panel_hero_strengthen";

    static std::shared_ptr<StrengthenMultiLayerMc> createPath(GpuContentDisplayBase* content);
    StrengthenMultiLayerMc() = default;

    // A quality rise shows the quality light, else a grade rise the grade light; otherwise both stay.
    void setStrengthenData(const HeroUiData& after, const HeroUiData& before);
    bool qualityLightShown() const { return mask_ && mask_->visible(); }
    bool gradeLightShown() const { return light_ && light_->visible(); }

private:
    gpu::DisplayObjectPtr mask_, light_;
};

}  // namespace vt
