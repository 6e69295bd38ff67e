/*
 * Builds a one-shot closing movie from its XML description, with a ready-made background movie
 * standing in for one layer. create() makes the background first, because laying out the XML goes
 * through createNormalLayer(), which needs it; the two auto-remove flags then let the finished
 * movie clear itself away.
 */
#include "screens/getcard/CommonGetCardHideMultiLayerMc.h"

#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "screens/getcard/CommonGetCardBgMultiLayerMc.h"

namespace vt {

std::shared_ptr<CommonGetCardHideMultiLayerMc> CommonGetCardHideMultiLayerMc::create(GpuContentDisplayBase* c, double w,
                                                                                     double h) {
    struct Made : CommonGetCardHideMultiLayerMc {};
    auto mc = std::make_shared<Made>();
    mc->bg_ = CommonGetCardBgHideMultiLayerMc::create(c, w, h);
    if (auto info = UIXmlInfoManager::instance().readCommonInfoMulti(MOVIE))
        MultiLayerMc::createFromXmlInfo(info, c->mapPanelToAtlas(), mc);
    mc->autoRemove = true;
    mc->disposeOnAutoRemove = true;
    return mc;
}

void CommonGetCardHideMultiLayerMc::createNormalLayer(const std::string& layerName, const XmlNode& xmlLayer,
                                                      const TextureMapPtr& mapTexture, const XMLInfoPtr& xmlInfoLayer,
                                                      double scale, const TextureMapPtr& mapTexture2) {
    // Only the very first layer qualifies, so a later layer also called "bg" is built normally, as
    // is layer 0 when there is no background movie.
    if (layers_.empty() && bg_ && movieLayerSymbol(xmlLayer, xmlInfoLayer) == "bg") {
        addLayer(xmlLayer, bg_, xmlInfoLayer);
        return;
    }
    MultiLayerMc::createNormalLayer(layerName, xmlLayer, mapTexture, xmlInfoLayer, scale, mapTexture2);
}

}  // namespace vt
