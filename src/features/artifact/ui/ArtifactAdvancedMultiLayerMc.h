#pragma once
// The advance result movie ("panel_artifact_advanced"): its rank block draws nothing (the layer shows the real
// blocks) and its rank light stands on the rank just reached, 35 units a rank from rank 2 where it is drawn. A
// description without those layers at their places plays as drawn.
#include <cstdint>
#include <memory>

#include "display/anim/MultiLayerMc.h"
#include "display/texture/TextureLoaderContext.h"

namespace vt {

class ArtifactAdvancedMultiLayerMc : public MultiLayerMc {
public:
    static constexpr const char* MOVIE = "panel_artifact_advanced";
    static constexpr size_t RANK_BLOCK_PLACE = 10, RANK_LIGHT_PLACE = 11;

    static std::shared_ptr<ArtifactAdvancedMultiLayerMc> createPath(const TextureMapPtr& atlas);
    ArtifactAdvancedMultiLayerMc() = default;

    void advancedLevel(int32_t level);
    // Where the light's picture stands inside its layer; 0 without the layer.
    double lightOffset() const;

private:
    gpu::DisplayObjectPtr light_;
};

}  // namespace vt
