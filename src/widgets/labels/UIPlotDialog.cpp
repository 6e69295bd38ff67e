/*
 * Shows one text at a time on a black or blue plate inside an inner sprite, and moves and fades
 * that sprite as a whole. Each show method empties the inner sprite, sets the text, and passes its
 * measured height to place, which sizes the plate and starts the fade-in. Both fades share one
 * timer handle and one step counter, so starting either ends the other. After disposal, showing
 * and hiding do nothing.
 */
#include "widgets/labels/UIPlotDialog.h"

#include "app/base/Constant.h"
#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"

namespace vt {

namespace {
constexpr int32_t kFadeSteps = 5;
constexpr int32_t kBubbleH = 155;
}  // namespace

std::shared_ptr<UIPlotDialog> UIPlotDialog::create(TextureMapPtr map) {
    struct Made : UIPlotDialog {};
    std::shared_ptr<UIPlotDialog> d = std::make_shared<Made>();
    const bool en = Constant::CLIENT_CURRENT_LANGUAGE == "en";
    d->map_ = std::move(map);
    d->width_ = en ? 525 : 325;
    d->black_ = UIUtil::getAtlasUIGrid9(d->map_, "plot_black_bg_grid9_0", d->width_, kBubbleH);
    d->blue_ = UIUtil::getAtlasUIGrid9(d->map_, "plot_blue_bg_grid9_0", d->width_, kBubbleH);
    for (auto* bg : {&d->black_, &d->blue_})
        if (*bg) (*bg)->setX(-95);
    d->txt_ = UITextField::create();
    d->txt_->setFontSize(24);
    // The wrap width is 115 less than the plate width in both cases, which leaves room at the
    // sides.
    d->txt_->setMultilineW(en ? 410 : 210);
    d->txt_->setLeading(6);
    d->txt_->setX(-45);
    d->inner_ = gpu::Sprite::create();
    d->inner_->setAlpha(0);
    d->addChild(d->inner_);
    return d;
}

UIPlotDialog::~UIPlotDialog() { cancelFades(); }

void UIPlotDialog::cancelFades() { fade_.reset(); }

void UIPlotDialog::place(const std::shared_ptr<UIGrid9Manager>& bg, int32_t w, double h) {
    // The plate is 90 taller than the text and its bottom rests on the inner sprite's origin. For
    // h = 60 it is 150 high at y = -150, and the text starts 24 lower at -126.
    txt_->setY(24 - (h + 90));
    if (bg) {
        bg->setSize(w, int32_t(h + 90));
        bg->setY(-(h + 90));
        inner_->addChild(bg);
    }
    inner_->addChild(txt_);
    inner_->addChild(txt_->iconSp());
    // Five steps of 5 px bring this offset to 0, just as five steps of 0.2 bring alpha to 1.
    inner_->setY(25);
    inner_->setAlpha(0);
    startFade(true);
}

void UIPlotDialog::showFixed(const std::shared_ptr<UIGrid9Manager>& bg, const std::string& text) {
    if (disposed_) return;
    // Takes out the previous plate, which may be the other colour, before the new one is added.
    inner_->removeChildren();
    // A size given to setFontSize takes effect here, at the next show.
    txt_->setFontSize(fontSize_);
    txt_->setText(text);
    txt_->setX(-45);
    place(bg, width_, txt_->height());
}

void UIPlotDialog::showBlackDialog(const std::string& text) { showFixed(black_, text); }
void UIPlotDialog::showBlueDialog(const std::string& text) { showFixed(blue_, text); }

void UIPlotDialog::showAutoBlueDialog(const std::string& text) {
    if (disposed_) return;
    inner_->removeChildren();
    txt_->setFontSize(fontSize_);
    txt_->setStarX(-65);
    txt_->setText(text);
    txt_->setX(-65);
    place(blue_, int32_t(txt_->width()) + 60, txt_->height());
}

void UIPlotDialog::startFade(bool in) {
    cancelFades();
    count_ = 0;
    auto e = std::make_shared<GlobalTimerStruct>();
    // Steps by frames instead of by time, so the length of a fade follows the frame rate.
    e->byRealTime = false;
    e->frameInterval = 1;
    e->bLoop = true;
    fade_ = GlobalTimer::instance().addOwnedCallback(
        TimerFn(this, in ? &UIPlotDialog::onFadeIn : &UIPlotDialog::onFadeOut), e);
}

void UIPlotDialog::onFadeIn() {
    if (disposed_) {
        Utility::debug(this, "_dialog为null，啥都不做直接返回！");
        return;
    }
    inner_->setY(inner_->y() - 5);
    inner_->setAlpha(inner_->alpha() + 0.2);
    if (++count_ < kFadeSteps) return;
    // The timer is dropped before the callback, so a callback that calls hideDialog keeps the
    // fade-out it starts.
    cancelFades();
    inner_->setY(0);
    // Sets the exact end value, since adding 0.2 repeatedly in floating point need not give
    // exactly 1.
    inner_->setAlpha(1);
    count_ = 0;
    if (cbFadeInFinished) {
        // Holds the bubble alive through the call, in case the callback releases its last owner.
        auto self = shared();
        cbFadeInFinished(this, cbFadeInParam);
    }
}

void UIPlotDialog::hideDialog() {
    if (disposed_) {
        Utility::debug(this, "_dialog为null，啥都不做直接返回！");
        return;
    }
    // Jumps to the fully shown state first, so a fade-out that interrupts a fade-in still starts
    // from full alpha and y = 0.
    inner_->setY(0);
    inner_->setAlpha(1);
    count_ = 0;
    startFade(false);  // ends a fade-in under way
}

void UIPlotDialog::onFadeOut() {
    if (disposed_) {
        Utility::debug(this, "_dialog为null，啥都不做直接返回！");
        return;
    }
    inner_->setY(inner_->y() - 5);
    inner_->setAlpha(inner_->alpha() - 0.2);
    if (++count_ < kFadeSteps) return;
    cancelFades();
    // The steps have moved it up to -25; it goes back to 0 once it is invisible.
    inner_->setY(0);
    inner_->setAlpha(0);
    count_ = 0;
    if (cbFadeOutFinished) {
        auto self = shared();
        cbFadeOutFinished(this, cbFadeOutParam);
    }
}

void UIPlotDialog::dispose() {
    cancelFades();
    disposed_ = true;
    // Drops the callbacks and their parameters, so the bubble no longer keeps alive whatever they
    // captured.
    cbFadeInFinished = cbFadeOutFinished = nullptr;
    cbFadeInParam.reset();
    cbFadeOutParam.reset();
    map_.reset();
    gpu::Sprite::dispose();
}

}  // namespace vt
