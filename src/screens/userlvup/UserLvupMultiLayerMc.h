#pragma once
// The level-up movie: layer 4 named "1" and layer 5 named "2" get an empty holder in place of their picture, for
// the old and the new level's digits. A movie that lacks either layer simply has no holder there.
#include <memory>

#include "display/anim/MultiLayerMc.h"

namespace vt {

class UserLvupMultiLayerMc : public MultiLayerMc {
public:
    static std::shared_ptr<UserLvupMultiLayerMc> create();

    void createNormalLayer(const std::string& layerName, const XmlNode& xmlLayer, const TextureMapPtr& mapTexture,
                           const XMLInfoPtr& xmlInfoLayer, double scale,
                           const TextureMapPtr& mapTexture2 = nullptr) override;

    const gpu::SpritePtr& oldHolder() const { return oldHolder_; }
    const gpu::SpritePtr& newHolder() const { return newHolder_; }

protected:
    UserLvupMultiLayerMc() = default;

private:
    gpu::SpritePtr oldHolder_, newHolder_;
};

}  // namespace vt
