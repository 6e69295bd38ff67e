/*
 * Puts a replaceable head picture into a layered movie. The head sits in headLayer_ inside
 * holder_, both made in the constructor, so setHead works before or after the movie's layers are
 * built.
 */
#include "screens/getbonus/CommonGetBonusHeadMultiLayerMc.h"

#include "core/base/Utility.h"
#include "display/panel/LayerSprite.h"

namespace vt {

CommonGetBonusHeadMultiLayerMc::CommonGetBonusHeadMultiLayerMc()
    : holder_(gpu::Sprite::create()), headLayer_(LayerSprite::create()) {
    holder_->addChild(headLayer_);
    keepOnEnd = true;
}

void CommonGetBonusHeadMultiLayerMc::createNormalLayer(const std::string& layerName, const XmlNode& xmlLayer,
                                                       const TextureMapPtr& mapTexture, const XMLInfoPtr& xmlInfoLayer,
                                                       double scale, const TextureMapPtr& mapTexture2) {
    const std::string symbol =
        (xmlInfoLayer ? Utility::readSymbolNameFromXmlInfo(xmlInfoLayer) : Utility::readSymbolName(xmlLayer)).value_or("");
    // Only a "head" symbol met when exactly one layer exists is tied to holder_. A missing symbol
    // name reads as empty and takes the normal path.
    if (layers_.size() == 1 && symbol == "head") {
        addLayer(xmlLayer, holder_, xmlInfoLayer);
        return;
    }
    MultiLayerMc::createNormalLayer(layerName, xmlLayer, mapTexture, xmlInfoLayer, scale, mapTexture2);
}

// Replaces the former head; null just removes it.
void CommonGetBonusHeadMultiLayerMc::setHead(const gpu::DisplayObjectPtr& head) {
    headLayer_->removeChildren();
    if (!head) return;
    head->setX(-55);
    head->setY(-55);
    headLayer_->addChild(head);
}

std::shared_ptr<CommonGetBonusPlayerShakeMultiLayerMc> CommonGetBonusPlayerShakeMultiLayerMc::create() {
    // std::make_shared needs a public constructor, and this local type has one even where its base
    // keeps its own protected.
    struct Made : CommonGetBonusPlayerShakeMultiLayerMc {};
    return std::make_shared<Made>();
}

std::shared_ptr<CommonGetBonusPlayerHideMultiLayerMc> CommonGetBonusPlayerHideMultiLayerMc::create() {
    struct Made : CommonGetBonusPlayerHideMultiLayerMc {};
    return std::make_shared<Made>();
}

}  // namespace vt
