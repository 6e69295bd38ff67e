/*
 * Builds the level-up movie's layers, putting empty sprites in place of two pictures so that
 * digits can be hung there.
 */
#include "screens/userlvup/UserLvupMultiLayerMc.h"

namespace vt {

std::shared_ptr<UserLvupMultiLayerMc> UserLvupMultiLayerMc::create() {
    // The constructor is protected and out of make_shared's reach; the local derived type has a
    // public one.
    struct Made : UserLvupMultiLayerMc {};
    return std::make_shared<Made>();
}

void UserLvupMultiLayerMc::createNormalLayer(const std::string& layerName, const XmlNode& xmlLayer,
                                             const TextureMapPtr& mapTexture, const XMLInfoPtr& xmlInfoLayer,
                                             double scale, const TextureMapPtr& mapTexture2) {
    // The layer's name in the movie's config.
    const size_t index = layers_.size();
    // Place and name must both match: a layer named "1" at place 3 keeps its picture.
    gpu::SpritePtr* holder =
        index == 4 && layerName == "1" ? &oldHolder_ : index == 5 && layerName == "2" ? &newHolder_ : nullptr;
    if (!holder) {
        MultiLayerMc::createNormalLayer(layerName, xmlLayer, mapTexture, xmlInfoLayer, scale, mapTexture2);
        return;
    }
    *holder = gpu::Sprite::create();
    addLayer(xmlLayer, *holder, xmlInfoLayer);
}

}  // namespace vt
