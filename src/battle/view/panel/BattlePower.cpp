/*
 * Shows rage in two independent parts: setPowerPct rebuilds the red fill for the partial rage, and
 * setSkillNum shows or hides the group with the bean count. The fill has a sprite of its own, so
 * it can be emptied on each change without touching the track beneath.
 */
#include "battle/view/panel/BattlePower.h"

#include <cmath>

#include "display/anim/MultiLayerMc.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/UIUtil.h"
#include "platform/runtime/IntCut.h"
#include "widgets/counters/UIAutoNumber.h"

namespace vt {

BattlePower::BattlePower(GpuContentDisplayBase* content) : content_(content) {
    addBottomChild(content, {.texture = "power_bg", .x = -8, .y = -4});
    if (auto track = addUIGrid3(content, {.texture = "white_line_bevel_grid9_0", .width = 201, .height = 24, .x = 25, .y = 37}))
        track->setAlpha(0.2);
    fill_ = gpu::Sprite::create();
    panelBottomLayer()->addChild(fill_);
    addTopChild(content, {.texture = "power_line_shadow", .x = 29, .y = 37});
    addTopChild(content, {.texture = "pow"});
    beans_ = gpu::Sprite::create();
    beans_->setX(200);
    beans_->setY(-7);
    beans_->setVisible(false);
    counter_ = UIAutoNumber::create(content);
    counter_->initRes("skill_num");
    counter_->dis = 5;
    beans_->addChild(counter_);
    if (auto mark = UIUtil::getImage(content, "skill_numx")) {
        mark->setY(3);
        beans_->addChild(mark);
    }
    panelTopLayer()->addChild(beans_);
}

void BattlePower::setPowerPct(double p) {
    fill_->removeChildren(0, -1, true);
    if (!(p > 0)) return;
    // The cap at 1e6 keeps the product at 201,000,000 or less, which fits an int32_t. A ratio of
    // 0.08 gives 16 px and a plain bar; 0.05 gives 10 px and takes the sliver path, where a 16 px
    // bar is squeezed to 8 px.
    const int32_t w = int32_t(TRACK_WIDTH * std::min(p, 1e6));
    if (w >= SLIVER_BELOW) {
        if (auto bar = UIUtil::getUIGrid3(content_, "red_line_bevel_grid9_0", w, 24)) {
            bar->setX(25);
            bar->setY(37);
            fill_->addChild(bar);
        }
        return;
    }
    if (auto bar = UIUtil::getUIGrid3(content_, "red_line_bevel_grid9_0", SLIVER_BELOW, 24)) {
        bar->setX(25);
        bar->setY(37);
        bar->setWidth(8);
        bar->setSkewX(0.12);
        fill_->addChild(bar);
    }
}

void BattlePower::setSkillNum(double n) {
    beans_->setVisible(n > 0);
    if (!(n > 0)) return;
    // The glow is made at the first positive count and then kept. Index 0 puts it behind the
    // counter and the mark.
    if (!glow_) {
        glow_ = MultiLayerMc::create();
        if (auto info = UIXmlInfoManager::instance().readCommonInfoMulti(GLOW))
            MultiLayerMc::createFromXmlInfo(info, content_ ? content_->mapPanelToAtlas() : nullptr, glow_);
        glow_->loop = true;
        glow_->setY(10);
        beans_->addChildAt(glow_, 0);
    }
    counter_->setNumber(runtime::cutToInt32(n));
    // The width depends on the number just set, so this must come after setNumber. The right edge
    // stays at x = 5 however many digits there are: a width of 30 gives x = -25.
    counter_->setX(-counter_->width() + 5);
}

void BattlePower::dispose() {
    if (glow_) glow_->dispose();
    glow_.reset();
    content_ = nullptr;
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
