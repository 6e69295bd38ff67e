#pragma once
// The player's head in the rewards show: layer 1 with the symbol "head" gets a holder with the head widget.
// The shake movie plays at every arrival; the hide movie ends the show.
#include <memory>

#include "display/anim/MultiLayerMc.h"

namespace vt {

class CommonGetBonusHeadMultiLayerMc : public MultiLayerMc {
public:
    void createNormalLayer(const std::string& layerName, const XmlNode& xmlLayer, const TextureMapPtr& mapTexture,
                           const XMLInfoPtr& xmlInfoLayer, double scale,
                           const TextureMapPtr& mapTexture2 = nullptr) override;
    // A new head widget in the holder (null leaves it empty).
    void setHead(const gpu::DisplayObjectPtr& head);
    const gpu::SpritePtr& holder() const { return holder_; }

protected:
    CommonGetBonusHeadMultiLayerMc();

private:
    gpu::SpritePtr holder_;
    gpu::SpritePtr headLayer_;
};

class CommonGetBonusPlayerShakeMultiLayerMc : public CommonGetBonusHeadMultiLayerMc {
public:
    static std::shared_ptr<CommonGetBonusPlayerShakeMultiLayerMc> create();

protected:
    CommonGetBonusPlayerShakeMultiLayerMc() = default;
};

class CommonGetBonusPlayerHideMultiLayerMc : public CommonGetBonusHeadMultiLayerMc {
public:
    static std::shared_ptr<CommonGetBonusPlayerHideMultiLayerMc> create();

protected:
    CommonGetBonusPlayerHideMultiLayerMc() = default;
};

}  // namespace vt
