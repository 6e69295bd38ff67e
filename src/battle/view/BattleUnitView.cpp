#include "battle/view/BattleUnitView.h"

#include <algorithm>
#include <cmath>

#include "battle/view/animation/AniDamageNum.h"

namespace vt {

BattleUnitView::BattleUnitView(std::weak_ptr<BattleScene> scene, TextureMapPtr mapCommonRes, int32_t group)
    : scene_(std::move(scene)), map_(std::move(mapCommonRes)), hpBar_(gpu::Sprite::create()) {
    auto back = gpu::Quad::create(HP_BAR_WIDTH, HP_BAR_HEIGHT, 0x202020);
    fill_ = gpu::Quad::create(HP_BAR_WIDTH - 2, HP_BAR_HEIGHT - 2, group == 1 ? 0x40D040 : 0xE04030);
    fill_->setX(1);
    fill_->setY(1);
    hpBar_->addChild(back);
    hpBar_->addChild(fill_);
    hpBar_->setTouchable(false);
    hpBar_->setVisible(false);
}

void BattleUnitView::refreshHpBar(double pct) {
    const double p = std::isnan(pct) ? 0 : std::clamp(pct, 0.0, 1.0);
    fill_->setScaleX(p);
    // Shown from the first loss on.
    if (p < 1) hpBar_->setVisible(true);
}

double BattleUnitView::currentActionHeight() const { return figure_ ? figure_->height() : 0; }

double BattleUnitView::unitWidth() const { return figure_ ? figure_->width() : 0; }

void BattleUnitView::addDamageNum(int32_t value, bool critical, int32_t group, int32_t supress, double x, double y,
                                  bool healing) {
    auto scene = scene_.lock();
    if (!scene) return;
    const int32_t magnitude = value == INT32_MIN ? INT32_MAX : std::abs(value);
    auto num = AniDamageNum::create(healing ? magnitude : -magnitude, critical, group, supress, map_);
    num->setX(x);
    num->setY(y);
    scene->addDamageNum(num, critical, healing);
}

}  // namespace vt
