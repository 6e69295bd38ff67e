/*
 * Builds the star-up movie and moves the content of its first two layers along the star row.
 * createPath takes that content out of its holders once, and starIndex and lightX then work on the
 * kept objects, so a movie with no info or a missing layer simply has nothing to move.
 */
#include "features/hero/ui/StarUpMultiLayerMc.h"

#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/GpuContentDisplayBase.h"

namespace vt {

std::shared_ptr<StarUpMultiLayerMc> StarUpMultiLayerMc::createPath(GpuContentDisplayBase* content) {
    auto mc = std::make_shared<StarUpMultiLayerMc>();
    auto info = UIXmlInfoManager::instance().readCommonInfoMulti(MOVIE);
    if (info) MultiLayerMc::createFromXmlInfo(info, content ? content->mapPanelToAtlas() : nullptr, mc);
    // The first layer moves as drawn; the second, the light, only when it is the one the screen expects.
    const auto& layers = mc->layers();
    auto keep = [&](size_t pos, const std::string& symbol) -> gpu::DisplayObjectPtr {
        auto holder = mc->swapLayer(pos, symbol, true);
        return holder && holder->numChildren() > 0 ? holder->getChildAt(0) : nullptr;
    };
    if (!layers.empty()) mc->kept_[0] = keep(0, layers[0]->name);
    mc->kept_[1] = keep(1, "fx_light");
    return mc;
}

// The x falls from 100 by 24 a step: index 0 gives 100, index 3 gives 28.
void StarUpMultiLayerMc::starIndex(int32_t index) {
    for (auto& o : kept_) {
        if (!o) continue;
        o->setX(100 - 24.0 * index);
        o->setY(75);
    }
}

double StarUpMultiLayerMc::lightX() const { return kept_[0] ? kept_[0]->x() : 0; }

}  // namespace vt
