/*
 * Holds a reward list until the atlas is loaded, then plays it through one reusable animation.
 * Either showGetBonus or onLoaded starts play, whichever finds both list and atlas present.
 * pending_ stays set while the show runs and is cleared by its end or by hide.
 */
#include "screens/getbonus/CommonGetBonusContent.h"

#include "app/base/UiConstant.h"
#include "app/ui/UIMain.h"
#include "core/events/GlobalTimer.h"
#include "display/panel/GpuDisplayBase.h"
#include "screens/getbonus/CommonGetBonusAnimation.h"

namespace vt {

CommonGetBonusContent::CommonGetBonusContent() {
    setTexturePath(TEXTURE_PATH);
    registerTextuerLoadedComplete(Fn<void()>(this, &CommonGetBonusContent::onLoaded));
    releaseFn_ = TimerFn(this, &CommonGetBonusContent::releaseTop);
}

// The size is read when play creates the animation; an existing one keeps its own.
void CommonGetBonusContent::setSize(double w, double h) {
    w_ = static_cast<int32_t>(w);
    h_ = static_cast<int32_t>(h);
}

void CommonGetBonusContent::showGetBonus(const std::vector<RewardUiDataPtr>& rewards) {
    // A second list given before the atlas arrives replaces the first.
    pending_ = rewards;
    if (mapPanelToAtlas()) play();
}

void CommonGetBonusContent::onLoaded() {
    setTouchable(false);
    if (pending_) play();
}

void CommonGetBonusContent::play() {
    if (!ani_) {
        ani_ = CommonGetBonusAnimation::create(this, w_, h_);
        ani_->cbFinished = Fn<void()>(this, &CommonGetBonusContent::onSequenceEnd);
    }
    addChild(ani_);
    // Played from a copy, because an empty list ends at once and onSequenceEnd then resets
    // pending_ during the call.
    const auto list = *pending_;
    ani_->showGetBonus(list);
}

void CommonGetBonusContent::onSequenceEnd() {
    auto keep = shared();
    removeChildren();
    pending_.reset();
    // Taken out before it is called, so a callback registered from inside it is kept.
    auto finished = finished_;
    finished_ = nullptr;
    if (panel() && panel()->parent()) panel()->removeFromParent();
    // A show that ended by itself gives the top layer back, so the classic overlay returns; on the next frame,
    // once the movie that reported the end has left its own frame step.
    if (!release_) release_ = GlobalTimer::instance().addOwnedDelayedCallback(releaseFn_, 1);
    if (finished) finished();
}

void CommonGetBonusContent::releaseTop(const amf::Value&) {
    release_.release();  // it has run
    // Another panel may have taken the top layer within that frame; it is left alone.
    if (UIMain::exists() && UIMain::instance()->topLayer()->name() == UiConstant::PANEL_COMMON_GETBONUS)
        UIMain::instance()->hideTop();
}

void CommonGetBonusContent::hide() {
    setTextureComplete(false);
    setMapPanelToAtlas(nullptr);
    if (ani_) ani_->dispose();
    ani_.reset();
    pending_.reset();
}

void CommonGetBonusContent::dispose() {
    // Dropped first, so that releaseTop cannot run after disposal.
    release_.reset();
    hide();
    finished_ = nullptr;
    GpuContentDisplayBase::dispose();
}

}  // namespace vt
