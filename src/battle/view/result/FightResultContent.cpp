/*
 * Collects a mode's settings in plain fields and replays them on the views once these exist. The
 * setters store first and then pass the value to the views already made, so they work on either
 * side of onLoaded. putView swaps in whichever view pickView names, and shown_ is a bare pointer
 * into one of the three owned views. The statistics take the view's place for a while, and
 * onTopBack decides whether a press returns from them or leaves the screen.
 */
#include "battle/view/result/FightResultContent.h"

#include "app/ui/UIMain.h"
#include "battle/view/info/FightInfoContent.h"
#include "battle/view/result/LoseResultContent.h"
#include "battle/view/result/ResultContent.h"
#include "display/anim/UIPanelCommonAnimation.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/texture/TextureManager.h"
#include "screens/top/PanelTop.h"

namespace vt {

FightResultContent::FightResultContent() {
    setTexturePath(TEXTURE_PATH);
    registerTextuerLoadedComplete(Fn<void()>(this, &FightResultContent::onLoaded));
    registerTopBackBtnCallback(Fn<void()>(this, &FightResultContent::onTopBack));
}

void FightResultContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
    if (win_) win_->setSize(w, h);
    if (lose_) lose_->setSize(w, h);
    if (timesup_) timesup_->setSize(w, h);
}

void FightResultContent::onLoaded() {
    win_ = std::make_shared<ResultContent>(this);
    win_->setSize(w_, h_);
    win_->setIsShowStar(star_);
    win_->setIsShowBtn(btn_);
    win_->setIsShowChallengeAgain(again_);
    win_->setIsShowNext(next_);
    if (data_) win_->initData(data_);
    lose_ = std::make_shared<LoseResultContent>(this);
    timesup_ = std::make_shared<TimesupResultContent>(this);
    // The time-up view is handled through its LoseResultContent base, and the cast gives the
    // braced list a single element type.
    for (LoseResultContent* v : {lose_.get(), static_cast<LoseResultContent*>(timesup_.get())}) {
        v->backCallback = Fn<void()>([this] {
            if (back_) back_();
        });
        v->setIsShowBtn(btn_);
        v->setIsShowChallengeAgain(again_);
        v->setSize(w_, h_);
    }
    // play_ is true if an outcome was asked for before the art came, so the opening that could not
    // run then runs now.
    putView(play_);
}

// With no outcome requested the flags still hold their defaults, which select the win view.
GpuLayerDisplayBase* FightResultContent::pickView() const {
    if (timesup_flag_) return timesup_.get();
    if (win_flag_) return win_.get();
    return lose_.get();
}

void FightResultContent::putView(bool play) {
    // No views yet: the flags and play_ keep the request for onLoaded.
    if (!win_) return;
    if (shown_) removeChild(shown_->shared());
    shown_ = pickView();
    auto keep = shown_->shared();
    addChild(keep);
    if (!play) return;
    if (shown_ == win_.get()) {
        win_->showWinAni();
        if (UIMain::exists()) UIMain::instance()->shakeOnce("PanelFightResult");
    } else {
        // Whatever is not the win view is the lose or the time-up view, and both are
        // LoseResultContent, so the static cast holds.
        static_cast<LoseResultContent*>(shown_)->showLoseAni();
    }
}

void FightResultContent::show() {
    if (auto* top = topPanel()) {
        top->setVisible(true);
        if (auto* bar = dynamic_cast<PanelTop*>(top)) {
            bar->setType(3);
            bar->setBackHomeVisible(true);
        }
    }
    if (win_) win_->show();
    if (shown_ && shown_ != win_.get()) static_cast<LoseResultContent*>(shown_)->show();
}

void FightResultContent::hide() {
    // Called before the flags are reset, so a listener can still read this fight's outcome.
    if (auto* p = panel(); p && p->fadeOutCb()) p->fadeOutCb()(p);
    win_flag_ = true;
    // Time-up outranks the win flag in pickView, so leaving it set would carry this fight's
    // time-up into the next result.
    timesup_flag_ = false;
}

void FightResultContent::clearPanel() {
    back_ = nullptr;
    star_ = true;
    btn_ = true;
    // A load that completes after the clear then puts its view up without the opening.
    play_ = false;
    if (win_) {
        win_->hide();
        win_->clearPanel();
    }
    if (lose_) lose_->clearPanel();
    if (timesup_) timesup_->clearPanel();
    TextureManager::instance().clearPath(TEXTURE_PATH);
}

void FightResultContent::initData(const FightResultUiDataPtr& data) {
    data_ = data;
    if (win_) win_->initData(data);
}

void FightResultContent::setIsShowStar(bool v) {
    star_ = v;
    if (win_) win_->setIsShowStar(v);
}

void FightResultContent::setIsShowBtn(bool v) {
    btn_ = v;
    if (win_) win_->setIsShowBtn(v);
    if (lose_) lose_->setIsShowBtn(v);
    if (timesup_) timesup_->setIsShowBtn(v);
}

void FightResultContent::setIsShowChallengeAgain(bool v) {
    again_ = v;
    if (win_) win_->setIsShowChallengeAgain(v);
    if (lose_) lose_->setIsShowChallengeAgain(v);
    if (timesup_) timesup_->setIsShowChallengeAgain(v);
}

void FightResultContent::setIsShowNext(bool v) {
    next_ = v;
    if (win_) win_->setIsShowNext(v);
}

// The views call through this step, so a callback registered after the art reaches both of them.
void FightResultContent::registerBackCallback(std::function<void()> fn) { back_ = std::move(fn); }

void FightResultContent::showWinOrLose(bool win) {
    win_flag_ = win;
    // Stored as well as passed, since putView returns early while the views are missing.
    play_ = true;
    putView(true);
}

void FightResultContent::showTimesup() {
    timesup_flag_ = true;
    play_ = true;
    putView(true);
}

void FightResultContent::guideNextInstance() {
    if (win_) win_->guideNextInstance();
}

void FightResultContent::guideBack() {
    if (back_) back_();
}

void FightResultContent::showFightInfo(const std::optional<std::vector<std::shared_ptr<FightInfoUiData>>>& rows) {
    // On failure nothing has been changed yet, so the result view stays up.
    if (!mapPanelToAtlas()) return;
    if (!info_) {
        info_ = std::make_shared<FightInfoContent>(this);
        info_->setSize(w_, h_);
    }
    info_->initFightInfoData(rows);
    removeChildren();
    // Set before the fade starts, because onInfoFaded adds the panel only while this is true.
    infoShown_ = true;
    // Without the animation description there is no fade to wait for, and the panel goes up
    // directly.
    if (!UIXmlInfoManager::instance().readCommonXmlInfo("panel_fade_in.xml")) {
        addChild(info_);
        return;
    }
    infoFade_ = std::make_shared<UIPanelCommonAnimation>(this);
    infoFade_->cbFadeInFinished = Fn<void(const amf::Value&)>(this, &FightResultContent::onInfoFaded);
    infoFade_->showFadeIn(info_);
}

void FightResultContent::onInfoFaded(const amf::Value&) {
    // A fade that ends after the back step must not lay the statistics over the restored view.
    if (infoShown_ && info_) addChild(info_);
}

void FightResultContent::onTopBack() {
    if (infoShown_) {
        // The first press leaves the statistics and returns; the next one reaches back_.
        infoShown_ = false;
        infoFade_.reset();
        if (info_) removeChild(info_);
        // The view comes back as it was: shown first, so its opening does not play again.
        shown_ = pickView();
        if (shown_ == win_.get()) win_->show();
        else if (shown_) static_cast<LoseResultContent*>(shown_)->show();
        if (shown_) addChild(shown_->shared());
        return;
    }
    if (back_) back_();
}

void FightResultContent::dispose() {
    // Cleared first, as it points into views that are released below.
    shown_ = nullptr;
    infoFade_.reset();
    if (info_) info_->dispose();
    info_.reset();
    back_ = nullptr;
    // The casts give the list one type; a view that was never built comes through as null and is
    // skipped.
    for (auto v : {std::static_pointer_cast<GpuLayerDisplayBase>(win_), std::static_pointer_cast<GpuLayerDisplayBase>(lose_),
                   std::static_pointer_cast<GpuLayerDisplayBase>(timesup_)})
        if (v) v->dispose();
    win_.reset();
    lose_.reset();
    timesup_.reset();
    GpuContentDisplayBase::dispose();
}

}  // namespace vt
