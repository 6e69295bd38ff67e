/*
 * Builds a tall hero or artifact card in two steps: plates, texts and stars are added at once from
 * the host content's textures, while the picture is requested through ResManager and placed when
 * it arrives. Each initialiser first stores the layout values (picture name, box width, bottom
 * edge, cut, layer) and then calls load, because onPicture reads them from the fields. load stamps
 * the request with generation_, and onPicture compares that stamp before touching the card. scale_
 * is read while drawing, so setScale has to come before the initialiser.
 */
#include "widgets/cards/ShareLargeUICard.h"

#include "core/res/ResManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"
#include "display/texture/ImageWrapper.h"
#include "platform/runtime/IntCut.h"
#include "widgets/buttons/WidgetTint.h"

namespace vt {

std::shared_ptr<ShareLargeUICard> ShareLargeUICard::create() {
    // The constructor is protected, so make_shared cannot call it; the local subclass has a public
    // implicit constructor that can.
    struct Made : ShareLargeUICard {};
    return std::make_shared<Made>();
}

ColorSet ShareLargeUICard::rankColor(int32_t level) {
    if (level <= 4) return ColorUtil::qualityGreen();
    if (level == 5) return ColorUtil::qualityBlue();
    if (level == 6) return ColorUtil::qualityPurple();
    return ColorUtil::qualityOrange();
}

void ShareLargeUICard::initHeroUiData(const std::shared_ptr<HeroUiData>& d, GpuContentDisplayBase* c, bool showExp,
                                      double cut, bool onTop) {
    removeChildren();
    if (!d) return;
    picName_ = d->commonResID;
    cut_ = cut;
    onTop_ = onTop;
    boxW_ = 287;
    bottom_ = 380;
    // Requested before the content check, so a card without a content still gets its picture.
    load("bust", true);
    if (!c) return;
    // This sprite is reused by later calls and handed out by starSp(), so old stars and a position
    // set from outside are cleared; otherwise the stars of two heroes would pile up.
    starSp_->removeChildren(0, -1, true);
    starSp_->setX(0);
    starSp_->setY(0);
    addUIGrid3(c, {.texture = "hero_lv_bg_grid9_0", .width = 73, .height = 40, .x = -46, .y = 382});
    addUIGrid3(c, {.texture = "hero_strengthen_bg_grid9_0", .width = 50, .height = 40, .x = 307, .y = 382});
    // Quality counts from 0 and the texture names from 1: quality 0 uses
    // "hero_quality_bg_1_grid9_0".
    addUIGrid3(c, {.texture = "hero_quality_bg_" + std::to_string(d->quality + 1) + "_grid9_0", .width = 292,
                   .height = 40, .x = 21, .y = 382});
    addBottomChild(c, {.texture = "hero_quality_left_texture", .x = 20, .y = 382});
    addBottomChild(c, {.texture = "hero_quality_right_texture", .x = 240, .y = 382});
    addTopChild(c, {.texture = "lv_icon", .x = -38, .y = 394});
    addNumber({.text = std::to_string(d->level), .fontSize = 30, .x = 0, .y = 391, .slanted = true, .align = 1});
    addText({.text = d->name, .fontSize = 24, .x = 166, .y = 391, .align = 1});
    addNumber({.text = "+" + std::to_string(d->strengthenLv), .fontSize = 32, .x = 318, .y = 391, .slanted = true});
    addUIGrid3(c, {.texture = "black_bevel_grid9_0", .width = 209, .height = 15, .x = 148, .y = 366, .onTop = true});
    if (showExp) {
        addBottomChild(c, {.texture = "white_grid9", .x = -45, .y = 423, .width = 400, .height = 18, .alpha = 0.5});
        // The filled part of a 400 wide bar in whole pixels: 150 of 1000 gives 60, while 1 of 1000
        // gives 0.4, cut to 0. A zero maximum gives 0 instead of a division by zero.
        const double w = d->maxExp == 0 ? 0 : int32_t(400.0 * d->curExp / d->maxExp);
        if (auto line = addBottomChild(c, {.texture = "hero_exp_line_grid9", .x = -45, .y = 423, .height = 18})) {
            if (w > 0) line->setWidth(w);
            else line->setVisible(false);  // a zero-width bar
        }
        addBottomChild(c, {.texture = "hero_exp_line_grid9_large_shadow", .x = -45, .y = 423, .width = 400,
                           .height = 18});
        auto num = addNumber({.text = std::to_string(runtime::cutToInt64(d->curExp)) + "/" + std::to_string(runtime::cutToInt64(d->maxExp)), .fontSize = 24,
                              .color = ColorUtil::tips(), .y = 433});
        auto label = addTopChild(c, {.texture = "exp_txt", .y = 433});
        // Label and number are centred as one group with a gap of 10. With widths 60 and 130 the
        // rest is (400 - 60 - 130 - 10) / 2 = 100, so the label starts at 58 and the number at
        // 128. A missing label counts as width 0.
        const double lw = label ? label->width() : 0;
        const double lx = -42 + int32_t((400 - lw - num->width() - 10) / 2);
        if (label) label->setX(lx);
        num->setX(lx + lw + 10);
    }
    // The row grows from right to left in steps of 29: x is 327, 298, 269 and so on. The loop ends
    // at maxStar, so a larger star value draws no extra stars.
    for (int32_t i = 0; i < d->maxStar; ++i) {
        if (auto s = UIUtil::getImage(c, "star")) {
            s->setX(327 - 29 * i);
            s->setY(355);
            starSp_->addChild(s);
        }
        if (i < d->star)
            if (auto s = UIUtil::getImage(c, "small_star")) {
                s->setX(327 - 29 * i);
                s->setY(354);
                starSp_->addChild(s);
            }
    }
    panelTopLayer()->addChild(starSp_);
}

void ShareLargeUICard::initArtifactUiData(const std::shared_ptr<ArtifactUiData>& d, GpuContentDisplayBase* c,
                                          bool onTop) {
    removeChildren();
    if (!d) return;
    picName_ = d->res;
    onTop_ = onTop;
    // Undoes a cut left by an earlier hero on the same card.
    cut_ = 1;
    boxW_ = 280;
    bottom_ = 480;
    load("artifact", false);
    if (!c) return;
    // Puts the frame on the same side, top or bottom, as the picture will take through onTop_.
    auto put = [&](const ImageArgs& a) { return onTop ? addTopChild(c, a) : addBottomChild(c, a); };
    if (auto white = put({.texture = "white_grid9", .width = 280 * scale_, .height = 480 * scale_})) {
        const ColorSet set = rankColor(d->advancedLevel);
        tintQuad(*white, ColorSet{set[2], set[3], set[0], set[1]});  // upside down
    }
    put({.texture = "artifact_bg", .x = -10, .y = -9, .width = 302 * scale_, .height = 501 * scale_});
    // An artifact that is not activated gets a dark cover and ends here, without the rank strip
    // and its pips.
    if (!d->isActivation) {
        if (auto cover = addTopChild(c, {.texture = "black_grid9", .width = 280 * scale_, .height = 480 * scale_}))
            cover->setAlpha(0.7);
        return;
    }
    if (auto strip = addUIGrid3(c, {.texture = "white_bevel_pure_grid9_0", .width = 290, .height = 18, .x = -5,
                                    .y = 473})) {
        strip->setHeight(22);
        strip->setColor(ColorUtil::pureBlack());
    }
    addBottomChild(c, {.texture = "artifact_rank_txt", .x = 1, .y = 477});
    for (int32_t i = 0; i < 7; ++i) {
        addBottomChild(c, {.texture = "artifact_rank_bg", .x = 35.0 + 35 * i, .y = 475});
        if (i < d->advancedLevel)
            if (auto pip = addUIGrid3(c, {.texture = "white_bevel_pure_grid9_0", .width = 36, .height = 18,
                                          .x = 35.0 + 35 * i, .y = 475})) {
                pip->setSkewX(-0.05);
                // The colour follows the pip's own rank, not the artifact's: at level 6 the first
                // four pips are green, the fifth blue and the sixth purple, and the seventh stays
                // empty.
                pip->setColor(rankColor(i + 1));
            }
    }
}

void ShareLargeUICard::load(const std::string& folder, bool heroDefault) {
    // Raised before the resource check, so even an artifact without a picture invalidates the
    // request made for the previous record.
    const uint64_t gen = ++generation_;
    std::string path = "art_assets/" + folder + "/" + picName_ + ".png";
    auto& res = ResManager::instance();
    if (!res.checkRes(path)) {
        // No request is made in this case, so cbLoadFinished does not run either.
        if (!heroDefault) return;  // artifacts have no default picture
        picName_ = "herodefault";
        path = "art_assets/" + folder + "/herodefault.png";
    }
    picPath_ = path;
    // The weak pointer keeps a pending request from holding the card alive; a card that is still
    // owned but already disposed is caught by isDisposed.
    std::weak_ptr<gpu::DisplayObject> weak = shared();
    res.getDisplayRes(path, [weak, gen](const ImageViewPtr& v, const amf::Value&) {
        auto self = std::static_pointer_cast<ShareLargeUICard>(weak.lock());
        if (self && !self->isDisposed()) self->onPicture(gen, v);
    });
}

void ShareLargeUICard::onPicture(uint64_t generation, const ImageViewPtr& view) {
    // Tested before the old picture is released, so a stale or empty answer leaves picture_ as it
    // is.
    if (generation != generation_ || !view || !view->hasPixels()) return;
    if (picture_) {
        picture_->removeFromParent();
        picture_->dispose();
    }
    picture_ = ImageWrapper::create(*view, picPath_);
    (onTop_ ? topDynamicLayer() : dynamicLayer())->addChild(picture_);
    picture_->setScaleX(scale_);
    picture_->setScaleY(scale_);
    // Shows just the upper part of the image. With a cut of 0.6 the two lower corners sample at
    // 0.6 and a height of 500 becomes 300, so the pixels are not squeezed. This must precede the
    // placing below, which aligns the shortened picture to bottom_: 380 - 300 = 80.
    if (cut_ < 1) {
        picture_->setTexCoords(2, {0, cut_});
        picture_->setTexCoords(3, {1, cut_});
        picture_->setHeight(picture_->height() * cut_);
    }
    // Centres in the box in whole pixels: a width of 240 in 287 gives 23. A wider picture gets a
    // negative x and hangs over both sides.
    picture_->setX(int32_t((boxW_ - picture_->width()) / 2));
    picture_->setY(bottom_ - picture_->height());
    // isEnabled and isScaleX are read on arrival, so a later change does not reach a picture
    // already placed.
    if (!isEnabled) tintQuad(*picture_, 0x4E4E4E);
    dynamicLayer()->setScaleX(isScaleX);
    if (cbLoadFinished) cbLoadFinished();
}

void ShareLargeUICard::dispose() {
    // Makes an answer still on its way fail the generation test.
    ++generation_;
    topDynamicLayer()->removeChildren();
    dynamicLayer()->removeChildren();
    if (picture_) picture_->dispose();
    picture_.reset();
    cbLoadFinished = nullptr;
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
