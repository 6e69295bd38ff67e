#pragma once
// The create-player screen's opening movie. Its first three layers, matched by position and name, carry the
// name form: layer 0 "guideHomeBtn" the confirm button, layer 1 "guideHomeBg" the frame, label, rule lines and
// random-name button, layer 2 "guideHomeTxt" the prompt. A layer of another name gets no content. The screen
// builds the three holders before the movie and keeps the confirm button through the movie.
#include <memory>
#include <string>

#include "display/anim/MultiLayerMc.h"
#include "display/panel/LayerSprite.h"

namespace vt {

class CreateUserMultiLayerMc : public MultiLayerMc {
public:
    static constexpr const char* LAYER_NAMES[3] = {"guideHomeBtn", "guideHomeBg", "guideHomeTxt"};

    static std::shared_ptr<CreateUserMultiLayerMc> create();
    // Fills the movie from its description, the holders going into the matching layers.
    void build(const InfoMultiLayerMcPtr& info, const TextureMapPtr& atlas);

    void createNormalLayer(const std::string& layerName, const XmlNode& xmlLayer, const TextureMapPtr& mapTexture,
                           const XMLInfoPtr& xmlInfoLayer, double scale, const TextureMapPtr& mapTexture2 = nullptr) override;

    const LayerSpritePtr& holder(int position) const { return holders_[position]; }
    // Whether a holder found its layer (for the screen's tests).
    bool filled(int position) const { return filled_[position]; }
    gpu::DisplayObjectPtr confirmButton;

protected:
    CreateUserMultiLayerMc() = default;

private:
    LayerSpritePtr holders_[3] = {LayerSprite::create(), LayerSprite::create(), LayerSprite::create()};
    bool filled_[3] = {false, false, false};
    size_t layerCount_ = 0;
    size_t created_ = 0;
};

}  // namespace vt
