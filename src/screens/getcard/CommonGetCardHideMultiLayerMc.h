#pragma once
// The new-hero show's closing movie: layer 0 with the symbol "bg" plays the background hide movie. It plays
// once, reports its end, then removes and disposes itself.
#include <memory>

#include "display/anim/MultiLayerMc.h"

namespace vt {

class CommonGetCardBgHideMultiLayerMc;
class GpuContentDisplayBase;

class CommonGetCardHideMultiLayerMc : public MultiLayerMc {
public:
    static constexpr const char* MOVIE = "panel_getcard_hide";
    static std::shared_ptr<CommonGetCardHideMultiLayerMc> create(GpuContentDisplayBase* c, double w, double h);

    void createNormalLayer(const std::string& layerName, const XmlNode& xmlLayer, const TextureMapPtr& mapTexture,
                           const XMLInfoPtr& xmlInfoLayer, double scale,
                           const TextureMapPtr& mapTexture2 = nullptr) override;
    const std::shared_ptr<CommonGetCardBgHideMultiLayerMc>& bgHide() const { return bg_; }

protected:
    CommonGetCardHideMultiLayerMc() = default;

private:
    std::shared_ptr<CommonGetCardBgHideMultiLayerMc> bg_;
};

}  // namespace vt
