/*
 * Keeps the boss bars in two collections: bars_ in order of arrival, which decides the place of
 * each, and byId_ for updates that arrive by unit id. addBoss settles the existing bars, adds the
 * new one at its start position and slides it in; onSlideEnd then gives it its resting place.
 * Changes of the win-condition flag go through placeAll, which moves all bars at once.
 */
#include "battle/view/panel/BattleBossInfo.h"

#include "core/base/Utility.h"
#include "display/anim/UIGpuAnimationNew.h"
#include "display/anim/UIXmlInfoManager.h"
#include "widgets/cards/CardUiData.h"

namespace vt {

// Even indices stand left, odd ones right. Bar 3 with the box shown rests at 225 + 395 = 620 and 1
// * 90 = 90.
std::pair<double, double> BattleBossInfo::finalPosition(size_t i, bool boxShown) {
    return {(boxShown ? 225.0 : 135.0) + double(i % 2) * 395, double(i / 2) * 90};
}

// The first bar has a start of its own, 585 px right of its resting place; the others start 305 px
// to the right. Bar 1 without the box starts at 440 + 395 = 835 and rests at 530.
std::pair<double, double> BattleBossInfo::startPosition(size_t i, bool boxShown) {
    const double x = i == 0 ? (boxShown ? 810.0 : 720.0) : (boxShown ? 530.0 : 440.0) + double(i % 2) * 395;
    return {x, double(i / 2) * 90};
}

void BattleBossInfo::addBoss(const std::shared_ptr<HeroUiData>& boss, bool isShowWinCondition) {
    isShowWinCondition_ = isShowWinCondition;
    auto bar = std::make_shared<BattleHeroBoss>(content_);
    bar->initData(boss);
    if (buffsPaused_) bar->buffs()->pause();
    // Runs before the new bar joins bars_, so only the earlier bars move to the places the new
    // flag gives, and the new one keeps its slide.
    placeAll();
    const size_t i = bars_.size();
    bar->setName(std::to_string(i));
    addChild(bar);
    // A bar without hero data still takes a place but cannot be reached by id. A repeated id makes
    // the newer bar the one that gets updates.
    if (boss) byId_[boss->id] = bar;
    bars_.push_back(bar);
    // Only a lone bar is big; the second boss turns the first one small as well.
    const bool big = bars_.size() == 1;
    for (auto& b : bars_) b->setIsBig(big);
    const auto [sx, sy] = startPosition(i, isShowWinCondition);
    bar->setX(sx);
    bar->setY(sy);
    if (!UIXmlInfoManager::instance().readCommonXmlInfo(std::string(SLIDE_MOTION) + ".xml")) {
        // Without the motion the bar simply lands.
        onSlideEnd(bar);
        return;
    }
    slide_ = std::make_shared<UIGpuAnimationNew>(content_, SLIDE_MOTION, bar, 503, 486);
    slide_->autoRemove(false);
    slide_->cbFinished = Fn<void(const gpu::DisplayObjectPtr&)>(this, &BattleBossInfo::onSlideEnd);
    slide_->start();
}

void BattleBossInfo::onSlideEnd(const gpu::DisplayObjectPtr& obj) {
    for (size_t i = 0; i < bars_.size(); ++i)
        if (bars_[i] == obj) {
            // Reads the flag when the slide ends, so a change made during the slide is respected.
            const auto [x, y] = finalPosition(i, isShowWinCondition_);
            bars_[i]->setX(x);
            bars_[i]->setY(y);
        }
}

void BattleBossInfo::placeAll() {
    for (size_t i = 0; i < bars_.size(); ++i) {
        const auto [x, y] = finalPosition(i, isShowWinCondition_);
        bars_[i]->setX(x);
        bars_[i]->setY(y);
    }
}

void BattleBossInfo::refreshBossPostion(bool isShowWinCondition) {
    isShowWinCondition_ = isShowWinCondition;
    placeAll();
}

void BattleBossInfo::stopAni() {
    // The local copy keeps the animation alive while stop runs, even if slide_ is replaced
    // meanwhile.
    if (auto s = slide_) s->stop();
}

BattleHeroBossPtr BattleBossInfo::bar(const std::string& unitId) const {
    auto it = byId_.find(unitId);
    return it == byId_.end() ? nullptr : it->second;
}

void BattleBossInfo::refreshBossHp(const std::string& unitId, double pct) {
    if (auto b = bar(unitId)) b->refreshBossHp(pct);
    else Utility::debug(this, "没有这个boss的血条：" + unitId);
}

void BattleBossInfo::refreshBossPow(const std::string& unitId, double pct) {
    if (auto b = bar(unitId)) b->refreshBossPow(pct);
    else Utility::debug(this, "没有这个boss的能量条：" + unitId);
}

void BattleBossInfo::addBuff(const std::string& unitId, const BattleBuffUiData& data) {
    if (auto b = bar(unitId)) b->addBuff(data);
}

void BattleBossInfo::removeBuff(const std::string& unitId, const std::string& buffId) {
    if (auto b = bar(unitId)) b->removeBuff(buffId);
}

void BattleBossInfo::pauseBuffs(bool paused) {
    buffsPaused_ = paused;
    for (auto& b : bars_) paused ? b->buffs()->pause() : b->buffs()->resume();
}

void BattleBossInfo::clear() {
    if (slide_) {
        // Unhooked before stop, so ending the slide does not call onSlideEnd for bars that are
        // being removed.
        slide_->cbFinished = nullptr;
        slide_->stop();
        slide_.reset();
    }
    for (auto& b : bars_) {
        b->removeFromParent();
        b->dispose();
    }
    bars_.clear();
    byId_.clear();
}

void BattleBossInfo::dispose() {
    clear();
    content_ = nullptr;
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
