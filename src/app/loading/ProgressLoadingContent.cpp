/*
 * Runs the full-screen loading display: a curtain sweeps across while the layer with picture, tip
 * and bar is put in or taken away beneath it. build() makes the parts once the textures are there;
 * values set earlier are kept in fields and applied then. show() and hide() each start a sweep and
 * a short frame delay, held in the shared step_, after which the layer changes. clearPanel() takes
 * the parts down again, so a new build must follow before the next show has an effect.
 */
#include "app/loading/ProgressLoadingContent.h"

#include "app/base/Constant.h"
#include "core/events/GlobalTimer.h"
#include "core/res/ResManager.h"
#include "display/anim/UIGpuAnimationNew.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "display/panel/UIUtil.h"
#include "display/text/UITextField.h"
#include "display/texture/ImageWrapper.h"
#include "display/texture/TextureManager.h"
#include "platform/gpu/Image.h"

namespace vt {

ProgressLoadingContent::ProgressLoadingContent()
    : curtainHolder_(gpu::Sprite::create()),
      loadingLayer_(std::make_shared<GpuLayerDisplayBase>()),
      bgHolder_(gpu::Sprite::create()),
      barHolder_(gpu::Sprite::create()) {
    setTexturePath(TEXTURE_PATH);
    registerTextuerLoadedComplete(Fn<void()>(this, &ProgressLoadingContent::build));
    barHolder_->setVisible(false);
}

ProgressLoadingContent::~ProgressLoadingContent() = default;

// Cancels the delayed step first and drops the callbacks before the curtain is stopped, so nothing
// calls back into a screen being taken down.
void ProgressLoadingContent::dispose() {
    cancelSteps();
    disposePicture();
    cbFadeOut = nullptr;
    cbShowBlack = nullptr;
    fadeInCb_ = nullptr;
    stopCurtainQuietly();
    GpuContentDisplayBase::dispose();
}

// A running motion holds itself until its end: end it, without the screen's callbacks, before letting it go.
void ProgressLoadingContent::stopCurtainQuietly() {
    if (!curtain_) return;
    // Cleared before stop(), because stopping a running sweep runs its end handler.
    curtain_->cbFinished = nullptr;
    curtain_->stop();
    curtain_.reset();
}

// Only stores the size. The bar is placed in build() and the tip in placeTip(), so the size should
// be set before them.
void ProgressLoadingContent::setSize(double w, double h) {
    w_ = static_cast<int32_t>(w);
    h_ = static_cast<int32_t>(h);
}

void ProgressLoadingContent::build() {
    loadingLayer_->panelBottomLayer()->addChild(bgHolder_);
    tip_ = loadingLayer_->addText({.text = tipText_, .fontSize = 20, .multilineW = 450, .leading = 5});
    placeTip();

    // The curtain: a mirrored fringe, the body, the other fringe.
    curtainHolder_->removeChildren();
    // 27 pieces at steps of 32 cover 27 * 32 = 864, the height given to the curtain's animation.
    for (int i = 0; i < 27; ++i) {
        if (auto img = UIUtil::getImage(this, "mask_b")) {
            // Mirrored, the piece extends to the left of its x, so its inner edge meets the body
            // at 508.
            img->setScaleX(-1);
            img->setX(508);
            img->setY(i * 32);
            curtainHolder_->addChild(img);
        }
    }
    if (auto body = UIUtil::getImage(this, "mask_a_grid9")) {
        body->setX(508);
        body->setY(0);
        body->setWidth(1280);
        body->setHeight(960);
        curtainHolder_->addChild(body);
    }
    for (int i = 0; i < 27; ++i) {
        if (auto img = UIUtil::getImage(this, "mask_b")) {
            // Starts 144 before the body's right edge (508 + 1280 = 1788) and overlaps it. 1644 +
            // 508 gives 2152, the animation's width.
            img->setX(1644);
            img->setY(i * 32);
            curtainHolder_->addChild(img);
        }
    }
    curtain_ = std::make_shared<UIGpuAnimationNew>(this, "loading", curtainHolder_, 2152, 864, true);
    curtain_->cbFinished = Fn<void(const gpu::DisplayObjectPtr&)>(this, &ProgressLoadingContent::onCurtainEnd);
    aniLayer()->addChild(curtainHolder_);

    // The holder outlives clearPanel(), so a second build must empty it or the bar would be there
    // twice.
    barHolder_->removeChildren();
    barHolder_->setX(30);
    barHolder_->setY(h_ - 50);
    if (auto back = UIUtil::getImage(this, "progress_bar_bg")) barHolder_->addChild(back);
    bar_ = UIUtil::getImage(this, "progress_bar_grid9");
    if (bar_) {
        bar_->setX(1);
        bar_->setY(1);
        // Uses the stored fraction, so progress reported before the build is not lost; barOn_
        // below works the same way.
        bar_->setWidth(BAR_WIDTH * progress_);
        barHolder_->addChild(bar_);
    }
    barHolder_->setVisible(barOn_);
    loadingLayer_->panelTopLayer()->addChild(barHolder_);
    built_ = true;
}

void ProgressLoadingContent::text(const std::string& tip) {
    tipText_ = tip;
    if (!built_ || !tip_) return;
    tip_->setText(tip);
    placeTip();
}

// Right edge at x 1106, bottom 80 above the UI's bottom edge.
void ProgressLoadingContent::placeTip() {
    if (!tip_) return;
    // Computed from the measured size, so it must follow each text change: a tip 300 wide starts
    // at x 806.
    tip_->setX(1106 - tip_->width());
    tip_->setY(h_ - 80 - tip_->height());
}

void ProgressLoadingContent::progress(bool on) {
    barOn_ = on;
    barHolder_->setVisible(on);
}

void ProgressLoadingContent::progressPct(double fraction) {
    progress_ = fraction;
    if (built_ && bar_) bar_->setWidth(BAR_WIDTH * fraction);
}

void ProgressLoadingContent::show() {
    bgHolder_->removeChildren();
    disposePicture();
    if (!built_) return;
    if (!picName_.empty()) {
        const std::string path = "art_assets//loading/" + Constant::CLIENT_CURRENT_LANGUAGE + "/" + picName_;
        // Numbers the request so that a late answer can be recognised: a show takes 1, a hide
        // raises the counter to 2, and the answer carrying 1 is dropped.
        const uint64_t request = ++pictureRequest_;
        // A weak pointer, so a picture still loading does not keep the screen alive.
        auto weak = std::weak_ptr<ProgressLoadingContent>(
            std::static_pointer_cast<ProgressLoadingContent>(shared_from_this()));
        ResManager::instance().getDisplayRes(path, [weak, request, path](const ImageViewPtr& view, const amf::Value&) {
            auto self = weak.lock();
            // A picture that arrives after another show or a hide is not shown.
            if (!self || request != self->pictureRequest_ || !view || !view->hasPixels()) return;
            self->bgHolder_->removeChildren();
            self->disposePicture();
            self->bgPicture_ = ImageWrapper::create(*view, path);
            if (!self->bgPicture_) return;
            self->bgPicture_->setX(0);
            // Centres a picture 960 high: at UI height 720 y is -120, which cuts 120 at the top
            // and at the bottom.
            self->bgPicture_->setY(static_cast<int32_t>((self->h_ - 960) / 2));
            self->bgHolder_->addChild(self->bgPicture_);
        });
    }
    // Must come before startCurtain(), which adds the curtain again; the other way round it would
    // be removed at once.
    emptyDrawLayers();
    startCurtain();
    cancelSteps();
    stepFn_ = TimerFn(this, &ProgressLoadingContent::afterShowSteps);
    step_ = GlobalTimer::instance().addOwnedDelayedCallback(stepFn_, STEP_FRAMES);
}

void ProgressLoadingContent::afterShowSteps() {
    step_.release();  // it has run
    if (showBg_) {
        addLayerChildAt(loadingLayer_, 0);  // under the curtain
        loadingShown_ = true;
    } else if (cbShowBlack) {
        // Called through a copy, since the callback may register another one and so replace the
        // member while it runs. The member is not cleared and runs again at the next such show.
        auto cb = cbShowBlack;
        cb();
    }
}

void ProgressLoadingContent::startCurtain() {
    if (!curtain_) return;
    curtain_->stop();  // a running sweep ends here, with its end handler
    aniLayer()->addChild(curtainHolder_);
    curtain_->start();
}

// Serves the sweeps of show and hide alike. Neither callback is cleared here, so a later sweep
// runs them again unless they are replaced.
void ProgressLoadingContent::onCurtainEnd() {
    if (cbFadeOut) {
        auto cb = cbFadeOut;
        cb();
    }
    if (fadeInCb_) {
        auto cb = fadeInCb_;
        cb();
    }
}

void ProgressLoadingContent::hide() {
    // The picture name lasts for one showing; without a new one the next show has no picture.
    picName_.clear();
    ++pictureRequest_;
    // Without this, a step left from the show could add the loading layer after the hide.
    cancelSteps();
    if (built_ && showBg_) {
        aniLayer()->addChild(curtainHolder_);
        // A sweep still running from the show goes on (starting it again does nothing); its end then runs the
        // hide's end handler.
        if (curtain_) curtain_->start();
        if (bar_) bar_->setWidth(0);
        progress_ = 0;
        barOn_ = false;
        barHolder_->setVisible(false);
        stepFn_ = TimerFn(this, &ProgressLoadingContent::afterHideSteps);
        step_ = GlobalTimer::instance().addOwnedDelayedCallback(stepFn_, STEP_FRAMES);
        return;
    }
    // Without a build or background there is nothing to cover: the layer goes at once and the
    // callback runs before hide() returns.
    removeLoadingLayer();
    disposePicture();
    if (cbFadeOut) {
        auto cb = cbFadeOut;
        cb();
    }
}

void ProgressLoadingContent::afterHideSteps() {
    step_.release();  // it has run
    removeLoadingLayer();
    disposePicture();
}

void ProgressLoadingContent::removeLoadingLayer() {
    // The flag records whether the layer is a child now, so a hide before the show's step has run
    // removes nothing.
    if (loadingShown_) removeChild(loadingLayer_);
    loadingShown_ = false;
}

void ProgressLoadingContent::cancelSteps() { step_.reset(); }

void ProgressLoadingContent::disposePicture() {
    if (!bgPicture_) return;
    bgPicture_->removeFromParent();
    bgPicture_->dispose();
    bgPicture_.reset();
}

void ProgressLoadingContent::emptyDrawLayers() {
    removeChildren();
    loadingShown_ = false;
}

// Gives up the textures and the parts made from them. The callbacks and the stored tip, fraction
// and bar switch remain, so the next build() restores the same state.
void ProgressLoadingContent::clearPanel() {
    cancelSteps();
    bgHolder_->removeChildren();
    emptyDrawLayers();
    TextureManager::instance().clearPath(TEXTURE_PATH);
    setTextureComplete(false);
    setMapPanelToAtlas(nullptr);
    disposePicture();
    stopCurtainQuietly();
    loadingLayer_->removeChildren();
    tip_.reset();
    bar_.reset();
    // From here show() returns early and text() and progressPct() only store their values, until
    // build() has run again.
    built_ = false;
}

}  // namespace vt
