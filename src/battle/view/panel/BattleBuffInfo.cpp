/*
 * Keeps a row of buff icons that are display children and entries of icons_ at once, the index in
 * icons_ giving each icon its x. Arrivals append at the end or restart a matching icon, and
 * removals close the gap by laying the row out again. paused_ outlives the single icons, so one
 * made during a pause starts halted like the rest.
 */
#include "battle/view/panel/BattleBuffInfo.h"

#include "display/panel/GpuContentDisplayBase.h"

namespace vt {

std::shared_ptr<BattleBuffInfo> BattleBuffInfo::create(GpuContentDisplayBase* content, int32_t buffShowSum) {
    std::shared_ptr<BattleBuffInfo> s(new BattleBuffInfo());
    s->content_ = content;
    s->buffShowSum = buffShowSum;
    return s;
}

void BattleBuffInfo::addBuff(const BattleBuffUiData& data) {
    for (auto& icon : icons_)
        if (icon->buffId() == data.buffId) {
            icon->initBuff(data);
            return;
        }
    if (int32_t(icons_.size()) >= buffShowSum) return;
    // The texture is checked before the icon is made, so a record without one takes no place in
    // the row. After dispose() content_ is null and new records end here.
    if (!content_ || !content_->textureOf(BattleBuffSp::textureOf(data))) return;
    auto icon = BattleBuffSp::create(content_);
    // The pause has to come before initBuff, which reads the clock's paused state and carries it
    // over its restart.
    if (paused_) icon->pause();
    icon->initBuff(data);
    // The size before the push is the new index: with two icons shown, the third goes to x 50.
    icon->setX(double(icons_.size()) * ICON_STEP);
    addChild(icon);
    icons_.push_back(icon);
}

void BattleBuffInfo::removeBuff(const std::string& buffId) {
    for (size_t i = 0; i < icons_.size(); ++i) {
        if (icons_[i]->buffId() != buffId) continue;
        // This copy keeps the icon alive once the erase has dropped the row's reference.
        auto icon = icons_[i];
        icons_.erase(icons_.begin() + std::ptrdiff_t(i));
        icon->clear();
        icon->removeFromParent(true);
        layout();
        return;
    }
}

void BattleBuffInfo::clearMainHeroBuff() {
    for (auto& icon : icons_) {
        icon->clear();
        icon->removeFromParent(true);
    }
    icons_.clear();
}

void BattleBuffInfo::pause() {
    paused_ = true;
    for (auto& icon : icons_) icon->pause();
}

void BattleBuffInfo::resume() {
    paused_ = false;
    for (auto& icon : icons_) icon->resume();
}

void BattleBuffInfo::layout() {
    for (size_t i = 0; i < icons_.size(); ++i) icons_[i]->setX(double(i) * ICON_STEP);
}

void BattleBuffInfo::dispose() {
    clearMainHeroBuff();
    content_ = nullptr;
    gpu::Sprite::dispose();
}

}  // namespace vt
