#include "app/loading/LoadingContent.h"

#include "app/text/StringTableContainer.h"
#include "app/text/StringTableManager.h"
#include "core/events/GlobalTimer.h"
#include "display/anim/MultiLayerMc.h"
#include "display/anim/UIGpuAnimationNew.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "display/text/UITextField.h"

namespace vt {

namespace {
// White at the top, amber at the bottom.
const ColorSet kTextColors = {0xFFFFFF, 0xFFFFFF, 0xFFC000, 0xFFC000};
}  // namespace

LoadingContent::LoadingContent() : box_(std::make_shared<GpuLayerDisplayBase>()), spinnerHolder_(gpu::Sprite::create()) {
    setTexturePath(TEXTURE_PATH);
    registerTextuerLoadedComplete(Fn<void()>(this, &LoadingContent::build));
}

LoadingContent::~LoadingContent() = default;

void LoadingContent::dispose() {
    cancelDelay();
    fadeInCb_ = nullptr;
    if (fadeIn_) {
        // A running motion holds itself until its end: end it quietly before letting it go.
        fadeIn_->cbFinished = nullptr;
        fadeIn_->stop();
        fadeIn_.reset();
    }
    GpuContentDisplayBase::dispose();
}

void LoadingContent::setSize(double w, double h) {
    w_ = static_cast<int32_t>(w);
    h_ = static_cast<int32_t>(h);
}

std::string LoadingContent::label() const {
    // The built-in texts are not shown before the design words have been read.
    return StringTableContainer::instance()->mapDesignData ? StringTableManager::instance().UI_LOADING_TXT
                                                           : std::string("loading...");
}

void LoadingContent::build() {
    backdrop_ = box_->addUIGrid9(this, {.texture = "txt_bg_grid9_0", .width = 501, .height = 64});
    text_ = box_->addText({.text = label(), .fontSize = 20, .color = kTextColors, .x = 30, .y = 23});
    layout();
    if (!spinner_) makeSpinner();
    if (!fadeIn_) {
        fadeIn_ = std::make_shared<UIGpuAnimationNew>(this, "loading_fade_in", box_, 383, 64, true);
        fadeIn_->cbFinished = Fn<void(const gpu::DisplayObjectPtr&)>(this, &LoadingContent::onFadeInEnd);
    }
    box_->setVisible(false);
    spinnerHolder_->setVisible(false);
    addChild(box_);
    panelTopLayer()->addChild(spinnerHolder_);
    built_ = true;
}

void LoadingContent::makeSpinner() {
    auto info = UIXmlInfoManager::instance().readCommonInfoMulti("panel_loading_ani");
    if (!info) return;
    spinner_ = MultiLayerMc::createFromXmlInfo(info, mapPanelToAtlas());
    if (!spinner_) return;
    spinner_->loop = true;
    const double tw = text_ ? text_->width() : 0;
    spinner_->setX(tw + 110 - 49);
    spinner_->setY(16);
    spinnerHolder_->addChild(spinner_);
}

// Backdrop around the text, spinner at its right end, the whole centred on the UI width.
void LoadingContent::layout() {
    const double tw = text_ ? text_->width() : 0;
    if (backdrop_) backdrop_->setSize(static_cast<int32_t>(tw + 110), 64);
    if (spinner_) spinner_->setX(tw + 110 - 49);
    setX(static_cast<int32_t>((w_ - tw - 110) / 2));
}

void LoadingContent::show() {
    if (!built_) return;  // the build ends with a show of its own
    if (text_) text_->setText(label());
    layout();
    cancelDelay();
    if (delay_ <= 0) {
        showing();
        return;
    }
    // An earlier show left the box visible: nothing shows before the delay has passed.
    box_->setVisible(false);
    spinnerHolder_->setVisible(false);
    pending_ =
        GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(this, &LoadingContent::delayedShowing), delay_, true);
}

void LoadingContent::delayedShowing() {
    pending_.release();  // it has run
    if (delay_ == -1) return;  // hidden meanwhile
    showing();
}

void LoadingContent::showing() {
    if (!built_) return;
    box_->setVisible(true);
    spinnerHolder_->setVisible(true);
    if (!spinner_) makeSpinner();
    if (fadeIn_) fadeIn_->start();
}

void LoadingContent::onFadeInEnd() {
    panelTopLayer()->addChild(spinnerHolder_);  // above the backdrop again
    releaseCallback();
}

void LoadingContent::releaseCallback() {
    if (!fadeInCb_) return;
    auto cb = std::move(fadeInCb_);
    fadeInCb_ = nullptr;
    cb();
}

void LoadingContent::cancelDelay() { pending_.reset(); }

void LoadingContent::hide() {
    delay_ = -1;
    cancelDelay();
    if (fadeIn_) fadeIn_->stop();
    spinnerHolder_->removeFromParent();
    releaseCallback();
}

void LoadingContent::registerFadeInFinishedCallback(const Fn<void()>& fn) {
    if (fadeInCb_) {
        // The waiting caller is released now; the new one waits in its place.
        cancelDelay();
        if (fadeIn_) fadeIn_->stop();
        releaseCallback();
    }
    fadeInCb_ = fn;
}

}  // namespace vt
