/*
 * Assembles the hero card movie and runs its sequence. create() builds the background, card and
 * holders before the XML is read, since createNormalLayer() puts them in place of the movie's
 * placeholder layers; fill() then changes only what they contain. When the movie ends,
 * invokeFinishCb() starts the card's looping motion and the description fade, whose end reaches
 * the opener through onTipsShown(). hide() ends this activity, and dispose() also cuts the
 * callbacks.
 */
#include "screens/getcard/CommonGetCardMultiLayerMc.h"

#include "app/base/Constant.h"
#include "display/anim/UIGpuAnimationNew.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/LayerSprite.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"
#include "screens/getcard/CommonCard.h"
#include "screens/getcard/CommonGetCardBgMultiLayerMc.h"
#include "screens/getcard/HeroTipsAnimation.h"

namespace vt {

// Exactly 150 still counts as narrow: it gives {235, true}, so the name spans 160 to 310, while
// 151 gives {155, false} and the name runs to the right from 155.
std::pair<double, bool> CommonGetCardMultiLayerMc::namePlace(double nameWidth) {
    if (nameWidth > 150) return {155, false};
    return {235, true};
}

CommonGetCardMultiLayerMc::CommonGetCardMultiLayerMc(GpuContentDisplayBase* c, double w, double h)
    : c_(c),
      w_(w),
      h_(h),
      cardHolder_(gpu::Sprite::create()),
      titleHolder_(gpu::Sprite::create()),
      tipsHolder_(gpu::Sprite::create()),
      plate_(LayerSprite::create()),
      cardSp_(LayerSprite::create()),
      tips_(HeroTipsAnimation::create()) {
    keepOnEnd = true;
    cardSp_->setX(585);
    cardSp_->setY(380);
    cardHolder_->addChild(cardSp_);
    tips_->setX(80);
    tipsHolder_->addChild(tips_);
    tips_->cbTipsFadeInFinished = Fn<void()>(this, &CommonGetCardMultiLayerMc::onTipsShown);
}

std::shared_ptr<CommonGetCardMultiLayerMc> CommonGetCardMultiLayerMc::create(GpuContentDisplayBase* c, double w,
                                                                             double h) {
    struct Made : CommonGetCardMultiLayerMc {
        Made(GpuContentDisplayBase* c, double w, double h) : CommonGetCardMultiLayerMc(c, w, h) {}
    };
    auto mc = std::make_shared<Made>(c, w, h);
    mc->bg_ = CommonGetCardBgMultiLayerMc::create(c, w, h);
    mc->card_ = CommonCard::create(c);
    // Offsets the card inside cardSp_, the sprite the loop motion works on: the card's origin
    // lands at 585 - 185 = 400 and 380 - 210 = 170 in cardHolder_.
    mc->card_->setX(-185);
    mc->card_->setY(-210);
    mc->cardSp_->addChild(mc->card_);
    if (auto info = UIXmlInfoManager::instance().readCommonInfoMulti(MOVIE))
        MultiLayerMc::createFromXmlInfo(info, c->mapPanelToAtlas(), mc);
    if (mc->layers().empty()) {
        // Nothing to place the content: it stands at the movie's origin.
        for (const gpu::DisplayObjectPtr& o : std::initializer_list<gpu::DisplayObjectPtr>{
                 mc->cardHolder_, mc->plate_, mc->titleHolder_, mc->tipsHolder_})
            mc->addChild(o);
    }
    return mc;
}

CommonGetCardMultiLayerMc::~CommonGetCardMultiLayerMc() = default;

void CommonGetCardMultiLayerMc::createNormalLayer(const std::string& layerName, const XmlNode& xmlLayer,
                                                  const TextureMapPtr& mapTexture, const XMLInfoPtr& xmlInfoLayer,
                                                  double scale, const TextureMapPtr& mapTexture2) {
    const std::string symbol = movieLayerSymbol(xmlLayer, xmlInfoLayer);
    // The number of layers made so far is the index of the one being made. Index and symbol must
    // both match, so a movie whose layers are reordered gets its plain XML layers instead of the
    // show's content.
    const size_t index = layers_.size();
    gpu::DisplayObjectPtr replacement;
    if (index == 0 && symbol == "bg") replacement = bg_;
    else if (index == 3 && symbol == "stars") replacement = cardHolder_;
    else if (index == 4 && symbol == "style") replacement = plate_;
    else if (index == 8 && symbol == "text") replacement = titleHolder_;
    else if (index == 9 && symbol == "tipsTxt") replacement = tipsHolder_;
    if (replacement) {
        addLayer(xmlLayer, replacement, xmlInfoLayer);
        return;
    }
    MultiLayerMc::createNormalLayer(layerName, xmlLayer, mapTexture, xmlInfoLayer, scale, mapTexture2);
}

void CommonGetCardMultiLayerMc::fill(const std::string& pictureId, int32_t stars, int32_t heroType,
                                     const std::string& name, const std::string& description) {
    card_->fill(pictureId, stars);

    // Emptied first so that a second fill() replaces the previous hero's plate instead of stacking
    // on it.
    plate_->panelBottomLayer()->removeChildren(0, -1, true);
    plate_->panelTopLayer()->removeChildren(0, -1, true);
    plate_->textLayer()->removeChildren(0, -1, true);
    if (auto bg = UIUtil::getImage(c_, "card_info_bg")) {
        bg->setX(85);
        bg->setY(-20);
        plate_->panelBottomLayer()->addChild(bg);
    }
    if (auto icon = UIUtil::getImage(c_, "tab_unit_line_" + std::to_string(heroType))) {
        // Centres the icon in a 48 by 48 box at (95, -10), dropping any half pixel: a width of 41
        // gives 95 + 3 = 98.
        icon->setX(95 + static_cast<int32_t>((48 - icon->width()) / 2));
        icon->setY(-10 + static_cast<int32_t>((48 - icon->height()) / 2));
        plate_->panelTopLayer()->addChild(icon);
    }
    name_ = UITextField::create();
    name_->setFontSize(NAME_SIZE);
    name_->setText(name);
    // The width is known only once size and text are set, so the name is measured before its
    // anchor is chosen.
    const auto [x, centred] = namePlace(name_->width());
    name_->setAlign(centred ? 1 : 0);
    name_->setStarX(x);
    name_->setText(name);  // laid out again at its anchor
    plate_->textLayer()->addChild(name_);
    plate_->panelTopLayer()->addChild(name_->iconSp());

    titleHolder_->removeChildren(0, -1, true);
    if (auto title = UIUtil::getImage(c_, "text_" + Constant::CLIENT_CURRENT_LANGUAGE)) titleHolder_->addChild(title);

    tips_->setText(description);
}

void CommonGetCardMultiLayerMc::invokeFinishCb() {
    // The finish callback may release or dispose this movie: keep holds it alive through the call,
    // and the check after it stops a disposed movie from starting new animations.
    auto keep = shared();
    MultiLayerMc::invokeFinishCb();
    if (isDisposed()) return;
    if (!loop_) {
        loop_ = std::make_shared<UIGpuAnimationNew>(c_, CARD_MOTION, cardSp_, 371, 424, false, true);
        loop_->start();
    }
    tips_->start();
}

void CommonGetCardMultiLayerMc::onTipsShown() {
    // Copied because the handler may dispose this movie, which clears the member while it is being
    // called.
    auto cb = cbCardAniFinished;
    if (cb) cb();
}

void CommonGetCardMultiLayerMc::hide() {
    card_->hide();
    if (loop_) {
        loop_->cbFinished = nullptr;
        loop_->stop();
    }
    loop_.reset();
    // dispose() runs hide() again, so a background that is already disposed is skipped.
    if (bg_ && !bg_->isDisposed()) bg_->dispose();
    tips_->stop();
}

void CommonGetCardMultiLayerMc::dispose() {
    hide();
    cbCardAniFinished = nullptr;
    tips_->cbTipsFadeInFinished = nullptr;
    MultiLayerMc::dispose();
}

}  // namespace vt
