/*
 * Loads a card movie from its description and swaps the slot layer's art for a holder that
 * itemSp() fills. The holder is made while the description is read, so a card can only be shown
 * after createPath() has loaded the movie.
 */
#include "features/lottery/ui/LotteryItemMultiLayerMc.h"

#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/LayerSprite.h"
#include "features/lottery/ui/LotteryResultsItem.h"

namespace vt {

std::shared_ptr<LotteryItemMultiLayerMc> LotteryItemMultiLayerMc::createPath(GpuContentDisplayBase* content) {
    auto mc = std::make_shared<LotteryItemMultiLayerMc>();
    // Without a description the movie is still returned, with no layers; itemSp() then keeps the
    // card but has no holder to show it in.
    if (auto info = UIXmlInfoManager::instance().readCommonInfoMulti(MOVIE))
        MultiLayerMc::createFromXmlInfo(info, content ? content->mapPanelToAtlas() : nullptr, mc);
    return mc;
}

void LotteryItemMultiLayerMc::createNormalLayer(const std::string& layerName, const XmlNode& xmlLayer,
                                                const TextureMapPtr& mapTexture, const XMLInfoPtr& xmlInfoLayer,
                                                double scale, const TextureMapPtr& mapTexture2) {
    // The number of layers built so far is the place of this one, counted from 0 at the bottom.
    if (slots_.take(*this, layers_.size(), layerName, xmlLayer, xmlInfoLayer)) return;
    MultiLayerMc::createNormalLayer(layerName, xmlLayer, mapTexture, xmlInfoLayer, scale, mapTexture2);
}

void LotteryItemMultiLayerMc::itemSp(const std::shared_ptr<LotteryResultsItem>& item) {
    item_ = item;
    auto root = LayerSprite::create();
    root->setX(CARD_X);
    root->setY(CARD_Y);
    // A null item leaves an empty root, which clears the card shown before.
    if (item) root->addChild(item);
    slots_.fill(0, root);
}

}  // namespace vt
