/*
 * Runs the new-hero sequence: showCard() plays the card movie, its end reveals the prompt and the
 * tap area, a tap swaps in the closing movie, and the end of that calls cbFinished. The tap area's
 * visibility is the state that lets a tap through. Both movies use the same holder, which is
 * cleared before either is added.
 */
#include "screens/getcard/CommonGetCardAnimation.h"

#include "app/base/Constant.h"
#include "display/panel/UIDummy.h"
#include "display/panel/UIUtil.h"
#include "display/tween/UIAlphaAnimation.h"
#include "screens/getcard/CommonGetCardHideMultiLayerMc.h"
#include "screens/getcard/CommonGetCardMultiLayerMc.h"

namespace vt {

CommonGetCardAnimation::CommonGetCardAnimation(GpuContentDisplayBase* c, double w, double h) : c_(c), w_(w), h_(h) {}

std::shared_ptr<CommonGetCardAnimation> CommonGetCardAnimation::create(GpuContentDisplayBase* c, double w, double h) {
    struct Made : CommonGetCardAnimation {
        Made(GpuContentDisplayBase* c, double w, double h) : CommonGetCardAnimation(c, w, h) {}
    };
    auto a = std::make_shared<Made>(c, w, h);
    a->build();
    return a;
}

CommonGetCardAnimation::~CommonGetCardAnimation() = default;

void CommonGetCardAnimation::build() {
    panelBottomLayer()->addChild(holder_);
    prompt_ = addTopChild(c_, {.texture = PROMPT + Constant::CLIENT_CURRENT_LANGUAGE});
    if (prompt_) {
        prompt_->setVisible(false);
        prompt_->setTouchable(false);
        prompt_->setX(static_cast<int32_t>((w_ - prompt_->width()) / 2));
        prompt_->setY(h_ - 80);
    }
    pulse_ = std::make_unique<UIAlphaAnimation>();
    pulse_->showObj(prompt_);
    tap_ = UIDummy::create(c_);
    tap_->setWidth(w_);
    tap_->setHeight(h_);
    tap_->setVisible(false);
    tap_->registerClickCallback(DummyFn(this, &CommonGetCardAnimation::onTap));
    panelTopLayer()->addChild(tap_);
}

bool CommonGetCardAnimation::pulsing() const { return pulse_ && pulse_->isRunning(); }

void CommonGetCardAnimation::placeMovie(gpu::DisplayObject& mc) const {
    // On a 1600 x 900 screen the movie moves to (160, 90); on a screen smaller than the design
    // area the offset is negative, which keeps it centred.
    mc.setX(static_cast<int32_t>((w_ - 1280) / 2));
    mc.setY(static_cast<int32_t>((h_ - 720) / 2));
    mc.setTouchable(false);
}

void CommonGetCardAnimation::showCard(const std::string& pictureId, int32_t stars, int32_t heroType,
                                      const std::string& name, const std::string& description) {
    // What an earlier run left is cleared first, the tap area included, so a tap cannot close the
    // new card before its own movie has finished.
    holder_->removeChildren();
    if (card_) card_->dispose();
    if (closing_ && !closing_->isDisposed()) closing_->dispose();
    closing_.reset();
    if (pulse_) pulse_->stop();
    if (prompt_) prompt_->setVisible(false);
    tap_->setVisible(false);
    card_ = CommonGetCardMultiLayerMc::create(c_, w_, h_);
    placeMovie(*card_);
    card_->fill(pictureId, stars, heroType, name, description);
    // Set before the forced finish below, which relies on it to reveal the prompt.
    card_->cbCardAniFinished = Fn<void()>(this, &CommonGetCardAnimation::onCardAniFinished);
    holder_->addChild(card_);
    // A movie without a description has nothing to play: the description starts at once.
    if (card_->layers().empty()) card_->invokeFinishCb();
}

void CommonGetCardAnimation::onCardAniFinished() {
    if (prompt_) {
        // An earlier pulse may have stopped part-way through a fade.
        prompt_->setAlpha(1);
        prompt_->setVisible(true);
    }
    if (pulse_) pulse_->start();
    tap_->setVisible(true);
}

void CommonGetCardAnimation::onTap(UIDummy*, int32_t, int32_t) { clickContinue(); }

void CommonGetCardAnimation::clickContinue() {
    // The visible area doubles as a one-shot latch: it is hidden at once, so a second tap returns
    // here and no second closing movie is made.
    if (!tap_->visible()) return;
    tap_->setVisible(false);
    closing_ = CommonGetCardHideMultiLayerMc::create(c_, w_, h_);
    placeMovie(*closing_);
    closing_->cbFinished(MultiLayerMc::FinishFn(this, &CommonGetCardAnimation::onClosingEnd));
    holder_->removeChildren();
    if (card_) card_->dispose();
    card_.reset();
    if (pulse_) pulse_->stop();
    if (prompt_) prompt_->setVisible(false);
    // The local copy keeps the movie alive when onClosingEnd() resets closing_ in the branch
    // below.
    auto closing = closing_;
    holder_->addChild(closing);
    if (closing->layers().empty()) {
        // Nothing to play: it ends at once, as it would after its last frame.
        closing->removeFromParent();
        onClosingEnd(closing.get(), amf::Null{});
        if (!closing->isDisposed()) closing->dispose();
    }
}

void CommonGetCardAnimation::onClosingEnd(MultiLayerMc*, const amf::Value&) {
    auto keep = shared();  // the end may take the whole screen away
    closing_.reset();
    // Copied because the callback may lead to dispose(), which clears cbFinished while it is still
    // running.
    auto cb = cbFinished;
    if (cb) cb();
}

// Ends this sequence for good: pulse_ and prompt_ are made only in build(), which is why other
// methods check them for null. It may run twice, as dispose() calls it again and then finds the
// released members empty.
void CommonGetCardAnimation::hide() {
    removeChildren();
    holder_->removeChildren();
    if (card_) {
        card_->hide();
        card_->dispose();
    }
    card_.reset();
    if (closing_ && !closing_->isDisposed()) closing_->dispose();
    closing_.reset();
    // The pulse stops before the prompt it works on is disposed.
    if (pulse_) pulse_->stop();
    pulse_.reset();
    if (prompt_) prompt_->dispose();
    prompt_.reset();
}

void CommonGetCardAnimation::dispose() {
    hide();
    cbFinished = nullptr;
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
