/*
 * Builds the two background movies of the new-hero show. Both create() methods go through
 * makeCover(), which reads the movie's description, builds its layers and then puts a scaled cover
 * image into the holder. createNormalLayer() hangs that same holder in as the first layer when its
 * symbol is "bg", so the image can be set after the layers exist.
 */
#include "screens/getcard/CommonGetCardBgMultiLayerMc.h"

#include "core/base/Utility.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/UIUtil.h"

namespace vt {

std::string movieLayerSymbol(const XmlNode& xmlLayer, const XMLInfoPtr& xmlInfoLayer) {
    return (xmlInfoLayer ? Utility::readSymbolNameFromXmlInfo(xmlInfoLayer) : Utility::readSymbolName(xmlLayer))
        .value_or("");
}

CommonGetCardCoverMultiLayerMc::Cover CommonGetCardCoverMultiLayerMc::coverOf(double w, double h, double imageW,
                                                                              double imageH) {
    Cover c{};
    // The height sets the scale if the image then exceeds the screen width; otherwise the width
    // sets it. For a 1280 x 720 screen and a 284 x 160 image, k is 4.5 and 1278 is not above 1280,
    // so m = 4.507 gives about 1328.2 x 739.2, placed at (-24, -9) since the halves are cut to
    // whole pixels.
    const double k = h / 160;
    if (k * imageW > w) {
        c.height = h + (k - 3) * 12;
        c.width = k * imageW + (k - 3) * 32;
    } else {
        const double m = w / 284;
        c.width = w + (m - 3) * 32;
        c.height = m * imageH + (m - 3) * 12;
    }
    c.x = -static_cast<int32_t>((c.width - 1280) / 2);
    c.y = -static_cast<int32_t>((c.height - 720) / 2);
    return c;
}

void CommonGetCardCoverMultiLayerMc::createNormalLayer(const std::string& layerName, const XmlNode& xmlLayer,
                                                       const TextureMapPtr& mapTexture, const XMLInfoPtr& xmlInfoLayer,
                                                       double scale, const TextureMapPtr& mapTexture2) {
    // layers_ is empty only until the first layer is added, so a later "bg" layer goes to the base
    // class.
    if (layers_.empty() && movieLayerSymbol(xmlLayer, xmlInfoLayer) == "bg") {
        addLayer(xmlLayer, holder_, xmlInfoLayer);
        return;
    }
    MultiLayerMc::createNormalLayer(layerName, xmlLayer, mapTexture, xmlInfoLayer, scale, mapTexture2);
}

void CommonGetCardCoverMultiLayerMc::setCover(GpuContentDisplayBase* c, double w, double h) {
    // The old cover goes first; if the atlas has no "bg" image, the holder stays empty.
    holder_->removeChildren(0, -1, true);
    auto img = UIUtil::getImage(c, "bg");
    if (!img) return;
    const Cover cover = coverOf(w, h, img->width(), img->height());
    img->setWidth(cover.width);
    img->setHeight(cover.height);
    img->setX(cover.x);
    img->setY(cover.y);
    holder_->addChild(img);
}

namespace {
template <class T>
std::shared_ptr<T> makeCover(GpuContentDisplayBase* c, double w, double h) {
    struct Made : T {};
    auto mc = std::make_shared<Made>();
    // Without a movie description no layers are built, and the holder is filled but hangs under
    // none.
    if (auto info = UIXmlInfoManager::instance().readCommonInfoMulti(T::MOVIE))
        MultiLayerMc::createFromXmlInfo(info, c->mapPanelToAtlas(), mc);
    mc->setCover(c, w, h);
    return mc;
}
}  // namespace

std::shared_ptr<CommonGetCardBgMultiLayerMc> CommonGetCardBgMultiLayerMc::create(GpuContentDisplayBase* c, double w,
                                                                                 double h) {
    auto mc = makeCover<CommonGetCardBgMultiLayerMc>(c, w, h);
    mc->loop = true;
    return mc;
}

std::shared_ptr<CommonGetCardBgHideMultiLayerMc> CommonGetCardBgHideMultiLayerMc::create(GpuContentDisplayBase* c,
                                                                                         double w, double h) {
    auto mc = makeCover<CommonGetCardBgHideMultiLayerMc>(c, w, h);
    mc->autoRemove = true;
    mc->disposeOnAutoRemove = true;
    return mc;
}

}  // namespace vt
