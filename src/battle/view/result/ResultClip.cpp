/*
 * Builds a clip from its description and puts the owner's containers on chosen layers. While build
 * runs, createNormalLayer is called for the layers and looks up a slot by the number of layers
 * already added. A match in position and symbol places the slot's container in a carrier that
 * takes the layer's motion; otherwise the base class draws the layer.
 */
#include "battle/view/result/ResultClip.h"

#include "core/base/Utility.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/base/DisplayEvent.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/UIUtil.h"

namespace vt {

// A missing description is logged and leaves the clip without layers; the content and size are
// stored even then.
void ResultClip::build(const std::string& description, GpuContentDisplayBase* content, int32_t w, int32_t h) {
    content_ = content;
    w_ = w;
    h_ = h;
    auto info = UIXmlInfoManager::instance().readCommonInfoMulti(description);
    if (!info) {
        Utility::debug(this, "结算动画描述缺失：" + description);
        return;
    }
    auto self = std::static_pointer_cast<MultiLayerMc>(shared());
    MultiLayerMc::createFromXmlInfo(info, content ? content->mapPanelToAtlas() : nullptr, self);
}

void ResultClip::createNormalLayer(const std::string& layerName, const XmlNode& xmlLayer,
                                   const TextureMapPtr& mapTexture, const XMLInfoPtr& xmlInfoLayer, double scale,
                                   const TextureMapPtr& mapTexture2) {
    // The first layer has position 0, the third position 2. Both paths below must add their layer,
    // or the positions of later slots would shift.
    const size_t position = layers_.size();
    auto it = slots_.find(position);
    if (it != slots_.end()) {
        const std::string symbol =
            (xmlInfoLayer ? Utility::readSymbolNameFromXmlInfo(xmlInfoLayer) : Utility::readSymbolName(xmlLayer))
                .value_or("");
        // Position alone is not enough: if the art gains or loses a layer, the symbol check keeps
        // content off the wrong one.
        if (symbol == it->second.symbol && it->second.content) {
            if (it->second.wrapped) {
                // Without an atlas image the wrapper still rides on the layer, but empty, and
                // wrappedImage returns null.
                if (auto img = UIUtil::getAtlasImage(mapTexture, symbol)) {
                    wrappedImages_[position] = img;
                    if (auto* box = it->second.content->asContainer()) box->addChild(img);
                }
            }
            filled_[position] = true;
            // The motion moves a carrier of its own: the clip shows every layer again when it starts, and
            // the slot's content must keep the visibility the clip's owner gave it.
            auto carrier = gpu::Sprite::create();
            carrier->addChild(it->second.content);
            addLayer(xmlLayer, carrier, xmlInfoLayer);
            return;
        }
    }
    MultiLayerMc::createNormalLayer(layerName, xmlLayer, mapTexture, xmlInfoLayer, scale, mapTexture2);
}

gpu::ImagePtr ResultClip::wrappedImage(size_t position) const {
    auto it = wrappedImages_.find(position);
    return it == wrappedImages_.end() ? nullptr : it->second;
}

void ResultClip::raise(const std::string& event) const {
    if (content_ && content_->panel()) content_->panel()->invokeCallback(std::make_shared<DisplayEvent>(event));
}

}  // namespace vt
