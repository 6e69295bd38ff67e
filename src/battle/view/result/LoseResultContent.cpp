/*
 * Runs the lose view, from the clip through the hint strip to the late picture. showLoseAni makes
 * the clip if there is none, passes it the stored flags and the strip, and starts the delay after
 * which askPicture requests the picture. onPicture then puts it into the holder below the strip.
 * clearPanel takes clip and picture down again, and a later showLoseAni starts with a new clip.
 */
#include "battle/view/result/LoseResultContent.h"

#include "app/base/Constant.h"
#include "app/text/StringTableManager.h"
#include "battle/view/result/FightResultContent.h"
#include "battle/view/result/FightResultLoseMultiLayerMc.h"
#include "core/res/ResManager.h"
#include "display/geom/UIGrid3Manager.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/text/UITextField.h"
#include "display/texture/ImageWrapper.h"

namespace vt {

// Strip and holder are made once here, while clips come and go. The holder's y of 80 leaves 20 px
// under the 60 px high strip.
LoseResultContent::LoseResultContent(FightResultContent* content) : content_(content) {
    strip_ = std::make_shared<GpuLayerDisplayBase>();
    strip_->addUIGrid3(content, {.texture = "black_arrow_grid9_0", .width = 520, .height = 60});
    strip_->addText({.text = StringTableManager::instance().getValue("UI_FIGHT_RESULT_LOSE_TIPS"), .fontSize = 20,
                     .color = ColorUtil::green(), .x = 260, .y = 18, .align = UITextField::TEXT_ALIGN_CENTER});
    holder_ = gpu::Sprite::create();
    holder_->setY(80);
}

std::string LoseResultContent::picturePath() { return "swfs/" + Constant::CLIENT_CURRENT_LANGUAGE + "/lose.png"; }

// The subclass changes the clip here. The call comes from showLoseAni and not from the
// constructor, where the override would not yet be in effect.
std::shared_ptr<FightResultLoseMultiLayerMc> LoseResultContent::makeClip() const {
    return FightResultLoseMultiLayerMc::create();
}

std::shared_ptr<FightResultLoseMultiLayerMc> TimesupResultContent::makeClip() const {
    return FightResultTimesupMultiLayerMc::create();
}

// An existing clip is not resized: the size reaches a clip only through createPath when it is
// made.
void LoseResultContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

// Kept as well as forwarded, so a flag set before the clip exists is applied by showLoseAni.
void LoseResultContent::setIsShowBtn(bool v) {
    showBtn_ = v;
    if (clip_) clip_->setIsShowBtn(v);
}

void LoseResultContent::setIsShowChallengeAgain(bool v) {
    showAgain_ = v;
    if (clip_) clip_->setIsShowChallengeAgain(v);
}

void LoseResultContent::showLoseAni() {
    setTouchable(true);
    if (auto* top = content_ ? content_->topPanel() : nullptr)
        if (top->content && top->content->mapPanelToAtlas()) top->setVisible(false);
    if (!clip_) {
        clip_ = makeClip();
        // Reads backCallback at the click, so it may be set or changed after the clip is made.
        clip_->cbClickBack = Fn<void()>([this] {
            if (backCallback) backCallback();
        });
        clip_->createPath(content_, int32_t(w_), int32_t(h_));
        clip_->setLoseSp(strip_);
    }
    clip_->setIsShowBtn(showBtn_);
    clip_->setIsShowChallengeAgain(showAgain_);
    if (!clip_->parent()) panelTopLayer()->addChild(clip_);
    // Takes out the picture of an earlier showing, so the strip stands alone until the new one
    // arrives.
    holder_->removeChildren();
    if (!holder_->parent()) strip_->panelTopLayer()->addChild(holder_);
    pictureDelay_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &LoseResultContent::askPicture),
                                                                    PICTURE_DELAY_MS, true);
}

void LoseResultContent::askPicture() {
    // A newer request or clearPanel raises the number, and the answer to this one is then ignored.
    const uint64_t gen = ++generation_;
    std::weak_ptr<gpu::DisplayObject> weak = shared();
    ResManager::instance().getDisplayRes(picturePath(), [weak, gen](const ImageViewPtr& v, const amf::Value&) {
        auto self = std::static_pointer_cast<LoseResultContent>(weak.lock());
        if (self && !self->isDisposed() && gen == self->generation_) self->onPicture(v);
    });
}

void LoseResultContent::onPicture(const ImageViewPtr& view) {
    // A failed load leaves the holder as it is.
    if (!view || !view->hasPixels()) return;
    holder_->removeChildren();
    if (picture_) picture_->dispose();
    picture_ = ImageWrapper::create(*view, picturePath());
    // Added to the holder's own offset: a height of 800 shifts the picture down by 40, and 720 by
    // nothing.
    picture_->setY(double(int32_t((h_ - 720) / 2)));
    holder_->addChild(picture_);
}

void LoseResultContent::show() {
    if (clip_) clip_->blockAddRemove = true;
}

void LoseResultContent::clearPanel() {
    // Covers a picture already requested; resetting the delay covers one not yet asked for.
    ++generation_;
    pictureDelay_.reset();
    if (clip_) clip_->dispose();
    clip_.reset();
    holder_->removeChildren();
    if (picture_) picture_->dispose();
    picture_.reset();
}

void LoseResultContent::dispose() {
    clearPanel();
    backCallback = nullptr;
    content_ = nullptr;
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
