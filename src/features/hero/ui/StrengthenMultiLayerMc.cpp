/*
 * Builds the strengthen movie and switches between its two lights. createPath must fill both light
 * pointers before setStrengthenData can show either; a layer that yields no content leaves its
 * pointer null and is skipped.
 */
#include "features/hero/ui/StrengthenMultiLayerMc.h"

#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/GpuContentDisplayBase.h"

namespace vt {

namespace {
gpu::DisplayObjectPtr keep(MultiLayerMc& mc, size_t pos, const char* symbol) {
    auto holder = mc.swapLayer(pos, symbol, true);
    return holder && holder->numChildren() > 0 ? holder->getChildAt(0) : nullptr;
}
}  // namespace

std::shared_ptr<StrengthenMultiLayerMc> StrengthenMultiLayerMc::createPath(GpuContentDisplayBase* content) {
    auto mc = std::make_shared<StrengthenMultiLayerMc>();
    if (auto info = UIXmlInfoManager::instance().readCommonInfoMulti(MOVIE))
        MultiLayerMc::createFromXmlInfo(info, content ? content->mapPanelToAtlas() : nullptr, mc);
    mc->mask_ = keep(*mc, 0, "lightmask");
    mc->light_ = keep(*mc, 1, "fx_light");
    return mc;
}

// Quality wins when both rise: from quality 2, grade 3 to quality 3, grade 4 only the mask shows.
// With no rise the early return leaves visibility untouched.
void StrengthenMultiLayerMc::setStrengthenData(const HeroUiData& after, const HeroUiData& before) {
    bool mask = false, light = false;
    if (after.quality > before.quality) mask = true;
    else if (after.strengthenLv > before.strengthenLv) light = true;
    else return;
    if (mask_) mask_->setVisible(mask);
    if (light_) light_->setVisible(light);
}

}  // namespace vt
