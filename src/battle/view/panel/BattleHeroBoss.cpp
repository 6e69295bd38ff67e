/*
 * Draws one boss's bar and keeps it in step with the battle. The constructor builds the pieces at
 * the big size. refreshBossHp and refreshBossPow store their ratio in hp_ or energy_ and then
 * redraw, while setIsBig switches the width set and redraws from those stored ratios, so a size
 * change needs no new data. initData sets the name at once; the portrait follows when the icon
 * textures have loaded.
 */
#include "battle/view/panel/BattleHeroBoss.h"

#include <algorithm>
#include <cmath>

#include "core/base/Utility.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/text/UITextField.h"
#include "display/texture/TextureManager.h"
#include "platform/runtime/IntCut.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

namespace {
std::string percent(double pct) { return std::to_string(runtime::cutToInt64(pct * 100)) + "%"; }
}  // namespace

// big_ starts as true, so the widths and x values written here equal the BIG set, and a change to
// one needs the same change in the other. Both bars share the position, size and skew of their
// tracks, so a full bar covers its track exactly.
BattleHeroBoss::BattleHeroBoss(GpuContentDisplayBase* content) : content_(content) {
    background_ = addUIGrid9(content, {.texture = "black_grid9_0", .width = 730, .height = 76, .x = 3, .y = -8});
    if (background_) {
        background_->setAlpha(0.6);
        background_->setSkewX(0.17);
    }
    hpTrack_ = addUIGrid3(content, {.texture = "white_line_bevel_grid9_0", .width = 661, .height = 28, .x = 60, .y = 17});
    if (hpTrack_) hpTrack_->setAlpha(0.2);
    energyTrack_ =
        addUIGrid3(content, {.texture = "white_line_bevel_grid9_0", .width = 658, .height = 14, .x = 58, .y = 46});
    if (energyTrack_) {
        energyTrack_->setAlpha(0.2);
        energyTrack_->setSkewX(-0.15);
    }
    hpBar_ = addUIGrid3(content, {.texture = "yellow_line_bevel_grid9_0", .width = 661, .height = 28, .x = 60, .y = 17});
    addBottomChild(content, {.texture = "boss_bg"});
    bossTxt_ = addTopChild(content, {.texture = "boss_txt", .x = 685, .y = -4});
    dead_ = addTopChild(content, {.texture = "boss_dead_grid9", .x = -6, .y = -4});
    if (dead_) dead_->setVisible(false);
    pct_ = addNumber({.text = "100%", .fontSize = 24, .x = 670, .y = 20, .slanted = true,
                      .align = UITextField::TEXT_ALIGN_RIGHT});
    energyBar_ =
        addUIGrid3(content, {.texture = "blue_line_bevel_grid9_0", .width = 658, .height = 14, .x = 58, .y = 46});
    if (energyBar_) energyBar_->setSkewX(-0.15);
    buffs_ = BattleBuffInfo::create(content, 9);
    buffs_->setX(22);
    buffs_->setY(60);
    panelTopLayer()->addChild(buffs_);
    name_ = addText({.fontSize = 16, .color = ColorUtil::yellow(), .x = 73, .y = -2});
    if (name_) {
        // A text field keeps its glyph size from the font size, so the name is shrunk through its glyph sprites.
        for (const auto& sp : {name_->textSp(), name_->numberSp()}) {
            sp->setScaleX(0.8);
            sp->setScaleY(0.8);
        }
    }
}

void BattleHeroBoss::initData(const std::shared_ptr<HeroUiData>& boss) {
    boss_ = boss;
    if (!boss) return;
    if (name_) name_->setText(boss->name);
    // The icons are asked for once per bar. onIconsLoaded reads boss_ when the load ends, so the
    // portrait is that of the boss held at that moment, even if initData was called again in
    // between.
    if (iconsAsked_) return;
    iconsAsked_ = true;
    std::weak_ptr<DisplayObject> self = shared();
    TextureManager::instance().loadTextures(HERO_ICONS, TextureLoadedFn([this, self](const TextureMapPtr& map) {
                                                // The load can finish after this bar is gone. The
                                                // weak pointer is tested first because isDisposed()
                                                // may be called on a living object only.
                                                if (self.expired() || isDisposed()) return;
                                                onIconsLoaded(map);
                                            }),
                                            true);
}

void BattleHeroBoss::onIconsLoaded(const TextureMapPtr& map) {
    if (!map || !boss_) return;
    auto it = map->find(boss_->smallResID);
    if (it == map->end()) return;
    auto t = TextureManager::instance().getTexture(it->second, boss_->smallResID);
    if (!t) return;
    portrait_ = gpu::Image::create(t);
    portrait_->setX(2);
    portrait_->setWidth(60);
    portrait_->setHeight(60);
    dynamicLayer()->addChild(portrait_);
}

void BattleHeroBoss::setIsBig(bool big) {
    big_ = big;
    const auto& w = widths();
    if (background_) background_->setSize(w.background, 76);
    if (hpTrack_) hpTrack_->setSize(w.hp, 28);
    if (energyTrack_) energyTrack_->setSize(w.energy, 14);
    if (bossTxt_) bossTxt_->setX(w.bossTxtX);
    if (pct_) {
        pct_->setStarX(w.pctX);
        pct_->setText(pct_->text());
    }
    drawHp();
    drawEnergy();
}

void BattleHeroBoss::drawHp() {
    if (!hpBar_) return;
    // Above 1 the bar stays full while the text keeps counting: 1.5 gives 661 px when big, beside
    // "150%". In the small size 0.5 gives 311 * 0.5 = 155.5, cut to 155 px.
    const int32_t width = hp_ > 0 ? int32_t(widths().hp * std::min(hp_, 1.0)) : 0;
    hpBar_->setSize(width, 28);
    hpBar_->setVisible(hp_ > 0);
}

void BattleHeroBoss::drawEnergy() {
    if (!energyBar_) return;
    energyBar_->setVisible(energy_ > 0);
    // A negative ratio has already hidden the bar, so it keeps its last size. For 0.25 the big bar
    // gets 658 * 0.25 = 164.5, cut to 164 px.
    if (energy_ < 0) return;
    const int32_t full = widths().energy;
    energyBar_->setSize(energy_ > 1 ? full : int32_t(full * energy_), 14);  // energy_ is within 0..1 here
}

void BattleHeroBoss::refreshBossHp(double pct) {
    // NaN fails every ordered comparison, so without this line the death overlay would be hidden
    // for it; turned into 0 it counts as dead.
    if (std::isnan(pct)) pct = 0;
    hp_ = pct;
    if (dead_) dead_->setVisible(pct <= 0);
    if (pct <= 0) Utility::debug(this, "boss血量归零：" + (boss_ ? boss_->id : std::string()));
    drawHp();
    if (pct_) pct_->setText(percent(pct));
}

void BattleHeroBoss::refreshBossPow(double pct) {
    if (std::isnan(pct)) pct = 0;
    energy_ = pct;
    if (pct < 0) Utility::debug(this, "boss能量为负：" + std::to_string(pct));
    drawEnergy();
}

void BattleHeroBoss::dispose() {
    if (buffs_) buffs_->dispose();
    content_ = nullptr;
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
