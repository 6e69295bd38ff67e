#pragma once
// A reward card's pop-in movie: layer 0 with the symbol "icon" gets a holder carrying the card. It keeps its last
// frame, then reports its index and removes and disposes itself.
#include <cstdint>
#include <memory>

#include "display/anim/MultiLayerMc.h"
#include "display/panel/LayerSprite.h"

namespace vt {

class ShareSmallUICard;

class CommonGetBonusItemMultiLayerMc : public MultiLayerMc {
public:
    static std::shared_ptr<CommonGetBonusItemMultiLayerMc> create(int32_t index);

    void createNormalLayer(const std::string& layerName, const XmlNode& xmlLayer, const TextureMapPtr& mapTexture,
                           const XMLInfoPtr& xmlInfoLayer, double scale,
                           const TextureMapPtr& mapTexture2 = nullptr) override;
    void invokeFinishCb() override;

    std::shared_ptr<ShareSmallUICard> item;
    int32_t index = 0;
    Fn<void(CommonGetBonusItemMultiLayerMc*, int32_t)> cbAniFinished;
    const std::shared_ptr<LayerSprite>& holder() const { return holder_; }

protected:
    CommonGetBonusItemMultiLayerMc() = default;

private:
    // A layer root: a card is a layered widget, drawn only where its draw layers hang under one.
    std::shared_ptr<LayerSprite> holder_ = LayerSprite::create();
};

}  // namespace vt
