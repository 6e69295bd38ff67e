/*
 * Shows the winning heroes as tall cards with portrait, level, experience bar and gain, and then
 * fills the bars. createPath must come first, since setHeroData and setStar work on the sprites it
 * makes. When the clip ends, invokeFinishCb starts one fill per card from the old share to the
 * new. The first level-up or finished fill reported back calls cbWinFinished, once only. dispose
 * sets cleared_, which the later callbacks test before doing anything.
 */
#include "battle/view/result/FightResultWinMultiLayerMc.h"

#include <algorithm>
#include <cmath>

#include "battle/view/animation/AniLeaderSkillCombined.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/LayerSprite.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"
#include "display/tween/UIProgressAnimation.h"
#include "model/tables/HeroContainer.h"
#include "widgets/counters/ShareProgress.h"
#include "widgets/counters/UIAutoNumber.h"

namespace vt {

std::shared_ptr<FightResultWinMultiLayerMc> FightResultWinMultiLayerMc::create() {
    struct Made : FightResultWinMultiLayerMc {};
    return std::make_shared<Made>();
}

// A shift in texture pixels for single portraits, added to the centre of the slice that
// setHeroData cuts out. Negative values move the slice to the left.
double FightResultWinMultiLayerMc::mapOffset(const std::string& resId) {
    if (resId == "hero016") return -100;
    if (resId == "hero017" || resId == "hero035" || resId == "hero036") return -50;
    return 0;
}

// The table's point counts only if both coordinates are present for this quality; otherwise the
// one used by the leader skill animation applies.
gpu::Point FightResultWinMultiLayerMc::portraitOffset(const HeroUiData& hero) {
    if (auto table = HeroContainer::instance())
        if (auto design = table->readHeroData(hero.dataId))
            if (auto quality = design->readQualityData(hero.quality); quality && quality->portraitX && quality->portraitY)
                return {*quality->portraitX, *quality->portraitY};
    return AniLeaderSkillCombined::portraitOffset(hero.commonResID);
}

void FightResultWinMultiLayerMc::createPath(GpuContentDisplayBase* c) {
    content_ = c;
    // Each card owns four slots in a row, so card 2 has 8 to 11. The stars begin at slot 30, which
    // the card slots must stay below.
    for (size_t i = 0; i < CARDS; ++i) {
        cards_[i] = LayerSprite::create();
        gains_[i] = LayerSprite::create();
        light1_[i] = gpu::Sprite::create();
        light2_[i] = gpu::Sprite::create();
        slots_[4 * i] = {"card", cards_[i]};
        slots_[4 * i + 1] = {"exp_get", gains_[i]};
        slots_[4 * i + 2] = {"exp_light2", light2_[i], true};
        slots_[4 * i + 3] = {"exp_light1", light1_[i], true};
    }
    // The empty stars take 30 to 32, and after them stars and lights alternate: star 1 has 35 and
    // its light 36.
    for (size_t k = 0; k < 3; ++k) {
        stars_[k] = gpu::Sprite::create();
        lights_[k] = gpu::Sprite::create();
        empty_[k] = gpu::Sprite::create();
        slots_[33 + 2 * k] = {"star_inst", stars_[k], true};
        slots_[34 + 2 * k] = {"star_light", lights_[k], true};
        slots_[30 + k] = {"empty_star", empty_[k], true};
    }
    build(DESCRIPTION, c, 1280, 720);
}

void FightResultWinMultiLayerMc::setHeroData(const std::vector<FightResultHeroUiDataPtr>& heros) {
    const size_t n = std::min<size_t>(heros.size(), CARDS);
    heros_.assign(heros.begin(), heros.begin() + std::ptrdiff_t(n));
    left_ = leftOf(n);
    // Runs over all the cards, not just the n in use, so that a shorter list also clears what an
    // earlier one left behind.
    for (size_t i = 0; i < CARDS; ++i) {
        cards_[i]->removeChildren();
        gains_[i]->removeChildren();
        bars_[i].reset();
        const auto& h = i < n ? heros_[i] : nullptr;
        const bool gain = h && h->addExp > 0;
        for (auto* l : {&light1_[i], &light2_[i]}) {
            (*l)->setX(left_);
            (*l)->setVisible(gain);
        }
        gains_[i]->setX(left_);
        if (!h || !h->hero) continue;
        if (auto bg = UIUtil::getUIGrid3(content_, "res_bg_grid9_0", 187, 575, false)) cards_[i]->addChild(bg);
        if (h->res && h->res->texture()) {
            const gpu::Point at = portraitOffset(*h->hero);
            auto img = gpu::Image::create(h->res->texture());
            // The width is read before setWidth changes it, as the texture coordinates need the
            // picture's own size. The test also keeps a zero width out of the division.
            const double w = img->width();
            if (w > 0) {
                const double a = mapOffset(h->hero->commonResID);
                // Cuts a slice 184 pixels wide around the portrait's centre. With w = 512, x =
                // -256 and no shift it runs from 164 / 512 = 0.32 to 348 / 512 = 0.68. The clamp
                // keeps the slice inside the texture near an edge; it is then narrower but still
                // drawn 184 wide.
                const double u0 = std::clamp((std::abs(at.x) - 92 + a) / w, 0.0, 1.0);
                const double u1 = std::clamp((std::abs(at.x) + 92 + a) / w, 0.0, 1.0);
                img->setTexCoords(0, {u0, 0});
                img->setTexCoords(1, {u1, 0});
                img->setTexCoords(2, {u0, 1});
                img->setTexCoords(3, {u1, 1});
                img->setWidth(184);
            }
            img->setX(1);
            // Brings the portrait's reference height to 313 on the card: for y = -250 the image
            // starts at 63.
            img->setY(5 + 308 - std::abs(at.y));
            cards_[i]->addChild(img);
        }
        if (auto top = UIUtil::getUIGrid3(content_, "reg_top_grid9_0", 187, 578, false)) cards_[i]->addChild(top);
        if (auto line = UIUtil::getUIGrid3(content_, "exp_line_grid9_0", 182, 40)) {
            line->setX(3);
            line->setY(510);
            cards_[i]->addChild(line);
        }
        bars_[i] = ShareProgress::create(content_, "exp_line", 161, 17);
        bars_[i]->setX(13);
        bars_[i]->setY(521);
        // shareOf can pass 1 when the experience exceeds the maximum, so the share is capped for
        // the bar.
        bars_[i]->setPct(std::min(shareOf(h->hero->curExp, h->hero->maxExp), 1.0));
        cards_[i]->addChild(bars_[i]);
        if (auto icon = UIUtil::getImage(content_, "lv_icon")) {
            icon->setX(113);
            icon->setY(548);
            cards_[i]->addChild(icon);
        }
        auto lv = UITextField::create();
        lv->setFontSize(20);
        lv->setColor(ColorUtil::yellow());
        lv->setAlign(UITextField::TEXT_ALIGN_RIGHT);
        lv->setStarX(178);
        // The level after the fight is shown from the start, while the bar still stands at the
        // share before it.
        lv->setText(std::to_string(h->targetLevel));
        lv->setY(544);
        cards_[i]->addChild(lv);
        cards_[i]->setX(left_);
        if (gain) {
            if (auto bg = UIUtil::getImage(content_, "exp_bg")) gains_[i]->addChild(bg);
            auto digits = UIAutoNumber::create(content_);
            digits->initRes("exp_num_");
            digits->dis = 2;
            digits->setColor(ColorSet{14851583, 14851583, 14418127, 14418127});
            digits->setStr("+" + std::to_string(h->addExp));
            // Centres the number in a field 120 wide that begins at 31, cut to whole pixels: a
            // width of 81 gives 31 + 19 = 50. The text has to be set first, since the width
            // depends on it.
            digits->setX(31 + double(int32_t((120 - digits->width()) / 2)));
            digits->setY(87);
            gains_[i]->addChild(digits);
        }
    }
}

// A negative count lights no star, and one above 3 lights all three. Hiding takes the empty stars
// away as well.
void FightResultWinMultiLayerMc::setStar(int32_t n, bool show) {
    const int32_t k = std::min(n, 3);
    for (size_t i = 0; i < 3; ++i) {
        stars_[i]->setVisible(show && int32_t(i) < k);
        lights_[i]->setVisible(show && int32_t(i) < k);
        empty_[i]->setVisible(show);
    }
}

void FightResultWinMultiLayerMc::invokeFinishCb() {
    // Holds the clip until the end of this method, because the finish callback may release the
    // last outside reference. It may also dispose the clip, hence the test of cleared_ right after
    // it.
    auto keep = shared();
    MultiLayerMc::invokeFinishCb();
    if (cleared_) return;
    fills_.clear();
    for (size_t i = 0; i < heros_.size(); ++i) {
        const auto& h = heros_[i];
        if (!h || !h->hero || !bars_[i]) continue;
        // The last argument says that the level rose, which the shares alone cannot: from 80 of
        // 100 to 30 of 120 on the next level is 0.8 to 0.25, and without it would look like a
        // loss.
        auto fill = std::make_shared<UIProgressAnimation>(bars_[i], shareOf(h->hero->curExp, h->hero->maxExp),
                                                          shareOf(double(h->targetCurExp), double(h->targetMaxExp)),
                                                          h->targetLevel > h->hero->level);
        fill->param = amf::Value(int32_t(i));
        fill->cbIsMax = Fn<void(const amf::Value&)>(this, &FightResultWinMultiLayerMc::onLevelUp);
        fill->cbFinished = Fn<void(double)>(this, &FightResultWinMultiLayerMc::onFill);
        fill->play();
        fills_.push_back(fill);
    }
}

// The value is the card index set as the fill's param. The effect is set to remove and dispose
// itself, so no reference to it is kept.
void FightResultWinMultiLayerMc::onLevelUp(const amf::Value& card) {
    if (cleared_) return;
    const size_t i = size_t(card.isInt() ? card.asInt() : 0);
    if (i < CARDS)
        if (auto info = UIXmlInfoManager::instance().readCommonInfoMulti("panel_result_lvup")) {
            auto fx = MultiLayerMc::createFromXmlInfo(info, content_ ? content_->mapPanelToAtlas() : nullptr);
            fx->autoRemove = true;
            fx->disposeOnAutoRemove = true;
            fx->setX(left_);
            cards_[i]->addChild(fx);
        }
    finishOnce();
}

void FightResultWinMultiLayerMc::onFill(double) {
    if (!cleared_) finishOnce();
}

// Several fills can report, but only the first gets through. The flag is set before the call, so a
// callback that leads back here does nothing.
void FightResultWinMultiLayerMc::finishOnce() {
    if (winFinished_) return;
    winFinished_ = true;
    if (cbWinFinished) {
        // Calls a copy, because the callback may dispose the clip, and that empties cbWinFinished
        // while it is still running.
        auto cb = cbWinFinished;
        cb();
    }
}

// cleared_ is set before the fills are stopped, so a report arriving during or after the stop is
// ignored.
void FightResultWinMultiLayerMc::dispose() {
    cleared_ = true;
    for (auto& f : fills_) f->stop();
    fills_.clear();
    cbWinFinished = nullptr;
    content_ = nullptr;
    MultiLayerMc::dispose();
}

}  // namespace vt
