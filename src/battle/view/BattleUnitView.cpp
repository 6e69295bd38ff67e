#include "battle/view/BattleUnitView.h"

#include <algorithm>
#include <cmath>

#include "battle/rules/BattleUnit.h"
#include "battle/view/animation/AniDamageNum.h"
#include "battle/view/unit/ArmatureAgent.h"
#include "platform/skeleton/Armature.h"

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

BattleUnitView::~BattleUnitView() { dispose(); }

void BattleUnitView::attachFigure(const std::shared_ptr<BattleUnit>& unit, std::shared_ptr<ArmatureAgent> agent) {
    dispose();
    agent_ = std::move(agent);
    if (!agent_ || !unit) return;
    figure_ = agent_->display();
    std::weak_ptr<BattleUnit> weak = unit;
    auto playing = playing_;
    agent_->cbFinished(MultiLayerMc::FinishFn([weak, playing](MultiLayerMc*, const amf::Value&) {
        // The unit may be gone, or already on another action (its completion is then ignored by the unit).
        if (auto u = weak.lock()) u->onActionCompleted(*playing);
    }));
    if (figure_) unit->addChild(figure_);
}

void BattleUnitView::dispose() {
    if (figure_ && figure_->parent()) figure_->removeFromParent();
    if (agent_) agent_->dispose();
    agent_ = nullptr;
}

bool BattleUnitView::playAction(const std::string& code, bool loop) {
    if (!agent_ || !agent_->armature() || !agent_->armature()->hasAnimation(code)) return false;
    *playing_ = code;
    agent_->play(code, loop);
    return true;
}

void BattleUnitView::removeCurrAction(const std::string& code) {
    if (agent_ && agent_->armature() && agent_->armature()->currentAnimation() == code) agent_->armature()->stop();
}

bool BattleUnitView::isActionPlaying(const std::string& code) const {
    return agent_ && agent_->armature() && agent_->armature()->currentAnimation() == code &&
           agent_->armature()->isPlaying();
}

void BattleUnitView::setBlockAddRemove(bool v) {
    if (agent_) agent_->blockAddRemove = v;
}

void BattleUnitView::freeze() {
    if (agent_) agent_->pause();
}

void BattleUnitView::defreeze() {
    if (agent_) agent_->resume();
}

void BattleUnitView::hideBarsAndBuffClips(bool) {
    if (hpBar_->parent()) hpBar_->removeFromParent();
}

void BattleUnitView::leaveDisplay(bool dispose) { hideBarsAndBuffClips(dispose); }

void BattleUnitView::placeCompanions(const CompanionPlaces& places) {
    hpBar_->setX(places.barX);
    hpBar_->setY(places.barY);
}

void BattleUnitView::showOnTopLayer(const std::shared_ptr<gpu::DisplayObject>& obj) {
    if (auto scene = scene_.lock(); scene && obj) scene->addTextBubble(obj);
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
