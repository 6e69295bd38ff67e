/*
 * Puts the name form's holders into the opening movie's layers while the base class builds them.
 * build() counts the described layers first, and createNormalLayer() uses that count to turn the
 * order of calls into a layer position.
 */
#include "features/user/create/CreateUserMultiLayerMc.h"

namespace vt {

std::shared_ptr<CreateUserMultiLayerMc> CreateUserMultiLayerMc::create() {
    // The constructor is protected, so make_shared needs this derived type to reach it.
    struct Made : CreateUserMultiLayerMc {};
    return std::make_shared<Made>();
}

void CreateUserMultiLayerMc::build(const InfoMultiLayerMcPtr& info, const TextureMapPtr& atlas) {
    layerCount_ = info && info->xmlInfoConfig ? info->xmlInfoConfig->readChildren("Layer")->size() : 0;
    created_ = 0;
    MultiLayerMc::createFromXmlInfo(info, atlas, std::static_pointer_cast<MultiLayerMc>(shared()));
}

void CreateUserMultiLayerMc::createNormalLayer(const std::string& layerName, const XmlNode& xmlLayer,
                                               const TextureMapPtr& mapTexture, const XMLInfoPtr& xmlInfoLayer,
                                               double scale, const TextureMapPtr& mapTexture2) {
    // The description lists its layers top first and the movie is built from the last one up.
    const size_t position = layerCount_ - 1 - created_++;
    // With five layers the calls get positions 4, 3, 2, 1, 0, so the last three can match a
    // holder.
    if (position < 3 && layerName == LAYER_NAMES[position]) {
        filled_[position] = true;
        addLayer(xmlLayer, holders_[position], xmlInfoLayer);
        return;
    }
    MultiLayerMc::createNormalLayer(layerName, xmlLayer, mapTexture, xmlInfoLayer, scale, mapTexture2);
}

}  // namespace vt
