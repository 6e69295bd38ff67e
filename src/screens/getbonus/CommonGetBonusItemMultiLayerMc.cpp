/*
 * Swaps the movie's first layer, when its symbol is "icon", for a holder that carries the reward
 * card, and leaves the other layers to the base class. At the end it reports to the owner before
 * it leaves its parent and disposes itself.
 */
#include "screens/getbonus/CommonGetBonusItemMultiLayerMc.h"

#include "core/base/Utility.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

std::shared_ptr<CommonGetBonusItemMultiLayerMc> CommonGetBonusItemMultiLayerMc::create(int32_t index) {
    struct Made : CommonGetBonusItemMultiLayerMc {};
    auto mc = std::make_shared<Made>();
    mc->index = index;
    mc->keepOnEnd = true;
    return mc;
}

void CommonGetBonusItemMultiLayerMc::createNormalLayer(const std::string& layerName, const XmlNode& xmlLayer,
                                                       const TextureMapPtr& mapTexture, const XMLInfoPtr& xmlInfoLayer,
                                                       double scale, const TextureMapPtr& mapTexture2) {
    const std::string symbol =
        (xmlInfoLayer ? Utility::readSymbolNameFromXmlInfo(xmlInfoLayer) : Utility::readSymbolName(xmlLayer)).value_or("");
    if (layers_.empty() && symbol == "icon") {
        // The card is hung in only while the layers are being built, so item has to be set before
        // that; a null item leaves the holder empty.
        if (item) holder_->addChild(item);
        addLayer(xmlLayer, holder_, xmlInfoLayer);
        return;
    }
    MultiLayerMc::createNormalLayer(layerName, xmlLayer, mapTexture, xmlInfoLayer, scale, mapTexture2);
}

void CommonGetBonusItemMultiLayerMc::invokeFinishCb() {
    auto keep = std::static_pointer_cast<MultiLayerMc>(shared());  // the handler moves the card out of the movie
    MultiLayerMc::invokeFinishCb();
    if (cbAniFinished) cbAniFinished(this, index);
    removeFromParent();
    dispose();
}

}  // namespace vt
