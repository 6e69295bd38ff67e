/*
 * Builds the transfer movie from its layout record, trades its matching layers for holders, and
 * passes blocks lent by the caller into those holders. createPath has to come first, because it
 * fills the array that the five setters index.
 */
#include "features/equip/ui/TrinketTransferMultiLayerMc.h"

#include "app/text/StringTableManager.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "features/equip/ui/MovieHolder.h"

namespace vt {

std::shared_ptr<TrinketTransferMultiLayerMc> TrinketTransferMultiLayerMc::createPath(GpuContentDisplayBase* content) {
    auto mc = std::make_shared<TrinketTransferMultiLayerMc>();
    // With no layout record found the caller still gets a movie object, so a null test on the
    // result does not tell the two cases apart.
    if (auto info = UIXmlInfoManager::instance().readCommonInfoMulti(MOVIE))
        MultiLayerMc::createFromXmlInfo(info, content ? content->mapPanelToAtlas() : nullptr, mc);
    mc->autoRemove = true;
    mc->disposeOnAutoRemove = true;
    mc->keepOnEnd = false;
    // p is both the layer's position in the movie and the index into SYMBOLS, so the order of
    // Place must follow the layer order of the movie.
    for (size_t p = 0; p < PLACES; ++p) mc->holders_[p] = mc->swapLayer(p, SYMBOLS[p], false);
    // Only a picture of the button: the screen shows the real one once the movie has ended.
    mc->button_ = std::make_shared<GpuLayerDisplayBase>();
    mc->button_->addButton(content, {.text = StringTableManager::instance().getValue("UI_CONFIRM_BTN_TXT"), .width = 215});
    mc->button_->setTouchable(false);
    holdInMovie(mc->holders_[BUTTON], mc->button_);
    return mc;
}

void TrinketTransferMultiLayerMc::item1(const std::shared_ptr<GpuLayerDisplayBase>& w) { holdInMovie(holders_[ITEM1], w); }
void TrinketTransferMultiLayerMc::item2(const std::shared_ptr<GpuLayerDisplayBase>& w) { holdInMovie(holders_[ITEM2], w); }
void TrinketTransferMultiLayerMc::icon(const std::shared_ptr<GpuLayerDisplayBase>& w) { holdInMovie(holders_[ICON], w); }
void TrinketTransferMultiLayerMc::group1(const std::shared_ptr<GpuLayerDisplayBase>& w) { holdInMovie(holders_[GROUP1], w); }
void TrinketTransferMultiLayerMc::group2(const std::shared_ptr<GpuLayerDisplayBase>& w) { holdInMovie(holders_[GROUP2], w); }

}  // namespace vt
