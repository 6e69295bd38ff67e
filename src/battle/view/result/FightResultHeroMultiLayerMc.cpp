/*
 * Builds a hero card from parts placed in a clip's numbered slots and then animates the experience
 * gained. The order is create, createPath, setHero: setHero uses the portrait, bar and numbers
 * without checking that they exist. It paints the state before the fight and starts a delay, after
 * which startFill runs the bar and the bar's maximum triggers onLevelUp. These steps share entry_,
 * and the level-up writes the new level back into its hero.
 */
#include "battle/view/result/FightResultHeroMultiLayerMc.h"

#include <algorithm>

#include "app/base/Constant.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/LayerSprite.h"
#include "display/panel/UIUtil.h"
#include "display/tween/UIPctLineAnimation.h"
#include "widgets/counters/UIAutoNumber.h"
#include "widgets/counters/UIPctLine.h"

namespace vt {

std::shared_ptr<FightResultHeroMultiLayerMc> FightResultHeroMultiLayerMc::create() {
    struct Made : FightResultHeroMultiLayerMc {};
    return std::make_shared<Made>();
}

std::shared_ptr<FightResultLvupMultiLayerMc> FightResultLvupMultiLayerMc::create() {
    struct Made : FightResultLvupMultiLayerMc {};
    return std::make_shared<Made>();
}

void FightResultLvupMultiLayerMc::createPath(GpuContentDisplayBase* c) {
    text_ = gpu::Sprite::create();
    // If there is no picture for the language, text_ stays an empty sprite and the clip is still
    // built.
    if (auto img = UIUtil::getImage(c, "lvup_" + Constant::CLIENT_CURRENT_LANGUAGE)) text_->addChild(img);
    slots_[9] = {"lvup", text_};
    build(DESCRIPTION, c, 1280, 720);
}

void FightResultHeroMultiLayerMc::createPath(GpuContentDisplayBase* c, int32_t w, int32_t h) {
    content_ = c;
    bg_ = LayerSprite::create();
    if (auto frame = UIUtil::getUIGrid3(c, "result_hero_bg_grid9_0", 214, 390)) bg_->addChild(frame);
    portrait_ = gpu::Sprite::create();
    // Added after the frame, so the bust is drawn over it.
    bg_->addChild(portrait_);
    lvBox_ = LayerSprite::create();
    if (auto shadow = UIUtil::getImage(c, "result_hero_bg_shadow")) {
        shadow->setWidth(213);
        shadow->setY(5);
        lvBox_->addChild(shadow);
    }
    if (auto icon = UIUtil::getImage(c, "lv_icon")) {
        icon->setScaleX(0.8);
        icon->setScaleY(0.8);
        icon->setX(5);
        icon->setY(88);
        lvBox_->addChild(icon);
    }
    level_ = UIAutoNumber::create(c);
    level_->initRes("number_48_");
    level_->dis = 0;
    level_->setScaleX(0.5);
    level_->setScaleY(0.5);
    level_->setSkewX(0.15);
    level_->setX(28);
    level_->setY(85);
    lvBox_->addChild(level_);
    bar_ = UIPctLine::create(c, BAR_WIDTH, 15, 20);
    bar_->setX(55);
    bar_->setY(88);
    lvBox_->addChild(bar_);
    gainBox_ = gpu::Sprite::create();
    gain_ = UIAutoNumber::create(c);
    gain_->initRes("number_48_");
    gain_->setScaleX(0.8);
    gain_->setScaleY(0.8);
    gain_->setSkewX(0.15);
    gain_->setColor(ColorUtil::green());
    // Scale and skew sit on the number itself, while the clip's slot holds the box around it.
    gainBox_->addChild(gain_);
    title_ = gpu::Sprite::create();
    slots_[0] = {"charDummy06", bg_};
    slots_[2] = {"lv+expbar", lvBox_};
    slots_[3] = {"exptext", gainBox_};
    slots_[4] = {"exptitle", title_, true};
    build(DESCRIPTION, c, w, h);
}

void FightResultHeroMultiLayerMc::setHero(const FightResultHeroUiDataPtr& entry) {
    entry_ = entry;
    // entry_ is already replaced here, so a null entry also stops a fill that is still waiting,
    // through the check in startFill.
    if (!entry || !entry->hero) return;
    const auto& hero = *entry->hero;
    // Clears the previous bust so that a second hero does not stack on it.
    portrait_->removeChildren(0, -1, true);
    if (entry->res && entry->res->texture()) {
        auto img = gpu::Image::create(entry->res->texture());
        const double scaled = img->width() * 0.8;
        if (scaled > 0) {
            // Crops a wide bust equally on both sides to 204. At a scaled width of 300, u0 is 96 /
            // 2 / 300 = 0.16, and the middle 0.68 of the texture fills 204. At 150 the result is
            // negative, is clamped to 0, and the whole picture shows at its own width.
            const double u0 = std::clamp((scaled - 204) / 2 / scaled, 0.0, 0.5);
            img->setTexCoords(0, {u0, 0});
            img->setTexCoords(1, {1 - u0, 0});
            img->setTexCoords(2, {u0, 1});
            img->setTexCoords(3, {1 - u0, 1});
            img->setWidth(std::min(204.0, scaled));
            img->setHeight(img->height() * 0.8);
        }
        img->setX(7);
        img->setY(-15);
        portrait_->addChild(img);
    }
    bar_->setPct(shareOf(hero.curExp, hero.maxExp));
    level_->setNumber(hero.level);
    title_->setVisible(entry->addExp > 0);
    gain_->setVisible(entry->addExp > 0);
    // Without a gain the bar stays at its starting share and no timer is set.
    if (entry->addExp <= 0) return;
    gain_->setStr("+" + std::to_string(entry->addExp));
    delay_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &FightResultHeroMultiLayerMc::startFill),
                                                             FILL_DELAY_FRAMES);
}

void FightResultHeroMultiLayerMc::startFill() {
    if (!entry_ || !entry_->hero) return;
    const auto& hero = *entry_->hero;
    // Turns a share into whole bar units: 50 of 200 experience gives 37.5, cut to 37.
    auto width = [](double share) { return int32_t(std::clamp(share, 0.0, 1.0) * BAR_WIDTH); };
    // With a level-up, a start of 37 and a target of 20 out of 100, the bar is given 37, 30 and
    // the full 150 to wrap at.
    const bool lvup = entry_->targetLevel > hero.level;
    fill_ = std::make_shared<UIPctLineAnimation>(bar_, width(shareOf(hero.curExp, hero.maxExp)),
                                                 width(shareOf(double(entry_->targetCurExp), double(entry_->targetMaxExp))),
                                                 BAR_WIDTH, lvup);
    fill_->cbIsMax = Fn<void()>(this, &FightResultHeroMultiLayerMc::onLevelUp);
    fill_->play();
}

void FightResultHeroMultiLayerMc::onLevelUp() {
    // The flag is not reset, so a card takes its level-up once even if the callback fires again.
    if (leveledUp_ || !entry_ || !entry_->hero) return;
    leveledUp_ = true;
    // Changes the shared hero record, not a copy: other holders of it see the new level too.
    entry_->hero->level = entry_->targetLevel;
    level_->setNumber(entry_->targetLevel);
    auto light = FightResultLvupMultiLayerMc::create();
    light->createPath(content_);
    light->autoRemove = true;
    light->disposeOnAutoRemove = true;
    light->setX(70);
    light->setY(150);
    // The portrait holds the light; no member keeps it, so its removal is left to the two flags
    // above.
    portrait_->addChild(light);
}

void FightResultHeroMultiLayerMc::dispose() {
    // The delay and the fill both call back into this card, so they are dropped before its content
    // and the base go.
    delay_.reset();
    fill_.reset();
    content_ = nullptr;
    MultiLayerMc::dispose();
}

}  // namespace vt
