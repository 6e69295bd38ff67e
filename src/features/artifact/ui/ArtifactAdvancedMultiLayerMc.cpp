/*
 * Builds the advance movie with two of its layers swapped and shifts its light to the rank
 * reached.
 */
#include "features/artifact/ui/ArtifactAdvancedMultiLayerMc.h"

#include "display/anim/UIXmlInfoManager.h"

namespace vt {

std::shared_ptr<ArtifactAdvancedMultiLayerMc> ArtifactAdvancedMultiLayerMc::createPath(const TextureMapPtr& atlas) {
    auto mc = std::make_shared<ArtifactAdvancedMultiLayerMc>();
    if (auto info = UIXmlInfoManager::instance().readCommonInfoMulti(MOVIE)) MultiLayerMc::createFromXmlInfo(info, atlas, mc);
    mc->swapLayer(RANK_BLOCK_PLACE, "rank_block", false);
    // Without a filled holder light_ stays null, and advancedLevel then does nothing.
    if (auto holder = mc->swapLayer(RANK_LIGHT_PLACE, "rankblock_light", true); holder && holder->numChildren() > 0)
        mc->light_ = holder->getChildAt(0);
    return mc;
}

void ArtifactAdvancedMultiLayerMc::advancedLevel(int32_t level) {
    // Rank 2 gives 0, rank 4 gives 70.
    if (light_) light_->setX((level - 2) * 35.0);
}

double ArtifactAdvancedMultiLayerMc::lightOffset() const { return light_ ? light_->x() : 0; }

}  // namespace vt
