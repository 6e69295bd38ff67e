/*
 * Plays the logo's fade-in and fade-out movies and reports each end through the panel as an event.
 * Nothing is shown until the texture folder has loaded; a hide asked for earlier is remembered and
 * carried out by the build. A missing movie does not stop the flow, since its event is then raised
 * one frame later.
 */
#include "features/startup/PanelLogo.h"

#include <cmath>

#include "core/events/GlobalTimer.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/base/DisplayEvent.h"
#include "display/texture/TextureManager.h"
#include "platform/gpu/Image.h"

namespace vt {

std::shared_ptr<LogoContent> LogoContent::create() { return std::shared_ptr<LogoContent>(new LogoContent()); }

LogoContent::LogoContent() {
    setTexturePath(FOLDER);
    registerTextuerLoadedComplete(Fn<void()>(this, &LogoContent::build));
}

void LogoContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

MultiLayerMcPtr LogoContent::makeMovie(const std::string& name) {
    auto info = UIXmlInfoManager::instance().readCommonInfoMulti(name);
    // A movie without layers counts as missing, so callers take their path without a movie rather
    // than wait for its end.
    if (!info || info->mapLayers.empty()) return nullptr;
    auto mc = MultiLayerMc::createFromXmlInfo(info, mapPanelToAtlas());
    mc->setX(w_ / 2);
    // The movie's origin sits 40 above the centre: (640, 320) on a 1280 x 720 screen.
    mc->setY(h_ / 2 - 40);
    return mc;
}

void LogoContent::build() {
    if (auto black = textureOf("black_grid9")) {
        auto img = gpu::Image::create(black);
        img->setWidth(w_);
        img->setHeight(h_);
        panelBottomLayer()->addChild(img);
    }
    if (auto tips = textureOf("game_tips")) {
        auto img = gpu::Image::create(tips);
        img->setX(std::trunc((w_ - 506) / 2));
        img->setY(h_ - 80);
        panelBottomLayer()->addChild(img);
    }
    built_ = true;
    // The fade-in is skipped here and its finished event is not raised; only the fade-out follows.
    // built_ must already be true, or hideLogo would just set the flag again.
    if (hidePending_) {
        hideLogo();
        return;
    }
    movie_ = makeMovie("panel_logo_fadeIn");
    if (!movie_) {
        // Without the movie the logo has nothing to wait for: the flow goes on at the next frame.
        raiseLater(PanelLogo::EVENT_PANEL_LOGO_FADE_IN_ANI_FINISHED);
        return;
    }
    movie_->keepOnEnd = true;
    movie_->cbFinished(MultiLayerMc::FinishFn(this, &LogoContent::onFadeInEnd));
    panelTopLayer()->addChild(movie_);
}

void LogoContent::onFadeInEnd(MultiLayerMc*, const amf::Value&) { raise(PanelLogo::EVENT_PANEL_LOGO_FADE_IN_ANI_FINISHED); }

void LogoContent::hideLogo() {
    if (!built_) {
        hidePending_ = true;  // asked before the folder arrived: fade out once built
        return;
    }
    hidePending_ = false;
    if (movie_) {
        // Detached before the dispose, so a fade-in cut short cannot report its end once the
        // fade-out has begun.
        movie_->cbFinished(nullptr);
        movie_->dispose();
    }
    panelTopLayer()->removeChildren();
    movie_ = makeMovie("panel_logo_fadeOut");
    if (!movie_) {
        // The end is reported on the next frame, after hideLogo has returned to its caller, and
        // not at all if the content is disposed by then.
        GlobalTimer::instance().runLater(std::static_pointer_cast<LogoContent>(shared()), 1, [](LogoContent& self) {
            if (!self.isDisposed()) self.onFadeOutEnd(nullptr, amf::Null{});
        });
        return;
    }
    movie_->cbFinished(MultiLayerMc::FinishFn(this, &LogoContent::onFadeOutEnd));
    panelTopLayer()->addChild(movie_);
}

void LogoContent::onFadeOutEnd(MultiLayerMc*, const amf::Value&) {
    // Holds this content through the event, whose listeners may let go of the panel. The textures
    // are freed only after the listeners have run.
    auto keep = shared();
    raise(PanelLogo::EVENT_PANEL_LOGO_FADE_OUT_ANI_FINISHED);
    TextureManager::instance().clearPath(FOLDER);
}

void LogoContent::raiseLater(const std::string& type) {
    GlobalTimer::instance().runLater(std::static_pointer_cast<LogoContent>(shared()), 1, [type](LogoContent& self) {
        if (!self.isDisposed()) self.raise(type);
    });
}

void LogoContent::raise(const std::string& type) {
    // Without a panel the event is dropped.
    if (panel()) panel()->invokeCallback(std::make_shared<DisplayEvent>(type));
}

void LogoContent::dispose() {
    // The callback is bound to this content, so it is removed before the movie is let go: a movie
    // still held elsewhere then cannot call back into it.
    if (movie_) movie_->cbFinished(nullptr);
    movie_.reset();
    GpuContentDisplayBase::dispose();
}

std::shared_ptr<PanelLogo> PanelLogo::create() {
    auto p = std::shared_ptr<PanelLogo>(new PanelLogo());
    p->content_ = LogoContent::create();
    p->setContent(p->content_);
    return p;
}

void PanelLogo::setSize(double w, double h) { content_->setSize(w, h); }

void PanelLogo::show() {
    // No fade-in motion of its own: the movie is the fade.
    if (fadeInCb()) fadeInCb()(this);
}

void PanelLogo::hideLogo() { content_->hideLogo(); }

}  // namespace vt
