/*
 * Builds the movie from its named description and swaps placeholder layers for sprites that the
 * caller's widgets are put into. createPath() has to come first, since it fills the three sprites
 * that item1(), item2() and other() hand to holdInMovie().
 */
#include "features/equip/ui/TrinketStrengthenMultiLayerMc.h"

#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "features/equip/ui/MovieHolder.h"

namespace vt {

std::shared_ptr<TrinketStrengthenMultiLayerMc> TrinketStrengthenMultiLayerMc::createPath(GpuContentDisplayBase* content) {
    auto mc = std::make_shared<TrinketStrengthenMultiLayerMc>();
    // When no description is found this step is skipped, yet a movie object is still returned;
    // hasItems() tells whether the three places exist.
    if (auto info = UIXmlInfoManager::instance().readCommonInfoMulti(MOVIE))
        MultiLayerMc::createFromXmlInfo(info, content ? content->mapPanelToAtlas() : nullptr, mc);
    // The owner takes this movie apart: TrinketStrengthenContent::onMovieEnd() brings the panels
    // home and then disposes of it.
    mc->keepOnEnd = true;
    mc->item1_ = mc->swapLayer(ITEM1_PLACE, DUMMY, false);
    mc->item2_ = mc->swapLayer(ITEM2_PLACE, DUMMY, false);
    mc->other_ = mc->swapLayer(OTHER_PLACE, DUMMY, false);
    // Nothing ever goes into these: the swap only takes their placeholder picture away.
    for (size_t pos = BLANK_FIRST; pos <= BLANK_LAST; ++pos) mc->swapLayer(pos, DUMMY, false);
    return mc;
}

void TrinketStrengthenMultiLayerMc::item1(const std::shared_ptr<GpuLayerDisplayBase>& w) { holdInMovie(item1_, w); }
void TrinketStrengthenMultiLayerMc::item2(const std::shared_ptr<GpuLayerDisplayBase>& w) { holdInMovie(item2_, w); }
void TrinketStrengthenMultiLayerMc::other(const std::shared_ptr<GpuLayerDisplayBase>& w) { holdInMovie(other_, w); }

}  // namespace vt
