#pragma once
// The new-hero show's background movies: layer 0 with the symbol "bg" gets a holder with the cover image,
// the card atlas's "bg" scaled to cover the screen with a margin and centred on the 1280 x 720 design area.
// The background movie loops until disposed; the background hide movie plays once, then removes and disposes
// itself.
#include <memory>
#include <string>

#include "display/anim/MultiLayerMc.h"

namespace vt {

class GpuContentDisplayBase;

// The symbol name of a movie layer, empty when it has none.
std::string movieLayerSymbol(const XmlNode& xmlLayer, const XMLInfoPtr& xmlInfoLayer);

class CommonGetCardCoverMultiLayerMc : public MultiLayerMc {
public:
    struct Cover {
        double width, height, x, y;
    };
    // The cover image's size and place for a screen of w x h and an image of imageW x imageH.
    static Cover coverOf(double w, double h, double imageW, double imageH);

    void createNormalLayer(const std::string& layerName, const XmlNode& xmlLayer, const TextureMapPtr& mapTexture,
                           const XMLInfoPtr& xmlInfoLayer, double scale,
                           const TextureMapPtr& mapTexture2 = nullptr) override;
    // Puts the cover image of the content's atlas into the holder.
    void setCover(GpuContentDisplayBase* c, double w, double h);
    const gpu::SpritePtr& holder() const { return holder_; }

protected:
    CommonGetCardCoverMultiLayerMc() = default;

private:
    gpu::SpritePtr holder_ = gpu::Sprite::create();
};

class CommonGetCardBgMultiLayerMc : public CommonGetCardCoverMultiLayerMc {
public:
    static constexpr const char* MOVIE = "panel_getcard_bgani";
    static std::shared_ptr<CommonGetCardBgMultiLayerMc> create(GpuContentDisplayBase* c, double w, double h);

protected:
    CommonGetCardBgMultiLayerMc() = default;
};

class CommonGetCardBgHideMultiLayerMc : public CommonGetCardCoverMultiLayerMc {
public:
    static constexpr const char* MOVIE = "panel_getcard_bghide";
    static std::shared_ptr<CommonGetCardBgHideMultiLayerMc> create(GpuContentDisplayBase* c, double w, double h);

protected:
    CommonGetCardBgHideMultiLayerMc() = default;
};

}  // namespace vt
