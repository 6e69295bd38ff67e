/*
 * Builds the level-up movie from its shared XML description and takes out the art of four layers,
 * so that art can be hidden while the movie goes on playing.
 */
#include "features/hero/ui/LevelUpMultiLayerMc.h"

#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/GpuContentDisplayBase.h"

namespace vt {

std::shared_ptr<LevelUpMultiLayerMc> LevelUpMultiLayerMc::createPath(GpuContentDisplayBase* content) {
    auto mc = std::make_shared<LevelUpMultiLayerMc>();
    if (auto info = UIXmlInfoManager::instance().readCommonInfoMulti(MOVIE))
        MultiLayerMc::createFromXmlInfo(info, content ? content->mapPanelToAtlas() : nullptr, mc);
    static const char* const names[] = {"fxbg", "fx_bg", "lv up", "fx_light"};
    // For i = 2 this swaps layer 20 under "lv up"; a failed swap or an empty holder leaves the
    // slot null, which levelUp skips.
    for (size_t i = 0; i < mc->kept_.size(); ++i)
        if (auto holder = mc->swapLayer(18 + i, names[i], true); holder && holder->numChildren() > 0)
            mc->kept_[i] = holder->getChildAt(0);
    return mc;
}

void LevelUpMultiLayerMc::levelUp(bool on) {
    shown_ = on;
    for (auto& o : kept_)
        if (o) o->setVisible(on);
}

}  // namespace vt
