/*
 * Drives a panel through showing, hiding and disposal, and passes its UI events on to the event
 * table. show() leads to panelFadeIn(), which makes the motion on the first call and starts it.
 * The motion reports back through callback(), which sets the pivot at the start and at the stop
 * rewinds and runs the fade-in callbacks. Hiding plays no motion: it rewinds and reports at once.
 */
#include "display/panel/GpuDisplayBase.h"

#include "core/base/Utility.h"
#include "display/anim/GpuAnimation.h"
#include "display/anim/GpuAnimationEvent.h"
#include "display/base/DisplayHost.h"
#include "display/panel/GpuContentDisplayBase.h"

namespace vt {

GpuDisplayBase::GpuDisplayBase() = default;
GpuDisplayBase::~GpuDisplayBase() = default;

void GpuDisplayBase::setSize(double w, double h) {
    setWidth(w);
    setHeight(h);
}

void GpuDisplayBase::loadTextuer() {
    if (content) content->loadTextuer();
}

void GpuDisplayBase::setContent(const std::shared_ptr<GpuContentDisplayBase>& c) {
    content = c;
    if (!c) return;
    // Set before addChild: adding may put the content on the stage, and its staging needs the
    // panel pointer to show the panel.
    c->setPanel(this);
    addChild(c);
}

void GpuDisplayBase::addCallback(const std::string& msgID, ICallback* cb) { events_.add(msgID, cb); }

ICallback* GpuDisplayBase::getCallback(const std::string& msgID) const { return events_.get(msgID); }

// typeid of the dereferenced this gives the concrete panel's class, not this base.
void GpuDisplayBase::removeCallback(const std::string& msgID) { events_.remove(msgID, typeid(*this)); }

void GpuDisplayBase::invokeCallback(const MessagePtr& msg) { events_.invoke(msg, typeid(*this)); }

bool GpuDisplayBase::hasCallback(const std::string& type) const { return events_.has(type); }

void GpuDisplayBase::dispose() {
    events_.dispose();
    fadeInCb_ = nullptr;
    fadeOutCb_ = nullptr;
    if (fadeIn_) {
        fadeIn_->disposeWithoutContent();
        fadeIn_.reset();
    }
    content.reset();
    gpu::Sprite::dispose();
}

void GpuDisplayBase::addTop(GpuDisplayBase* obj, bool topIsBottom) {
    if (!content || !obj) return;
    isShowTop = true;
    isAddBottom = topIsBottom;
    content->addTop(obj);
}

void GpuDisplayBase::show() {
    Utility::debug(this, "show() 未被重写");
    panelFadeIn();
}

void GpuDisplayBase::hide() {
    Utility::debug(this, "hide() 未被重写");
    panelFadeOut();
}

void GpuDisplayBase::callback(const MessagePtr& msg) {
    // After dispose() fadeIn_ is null, so a late event of the motion does nothing here.
    if (!msg || !fadeIn_) return;
    const std::string id = msg->getId();
    if (id == AnimationBase::EFFECT_EVENT_STARTED) {
        // Scale and turn about the centre of the UI area without moving the panel.
        auto& host = DisplayHost::get();
        // Pivot and position move by the same amount, so an unscaled panel stays where it is: in a
        // 1000 by 600 area the pivot becomes (500, 300) and a panel at (0, 0) moves to (500, 300).
        const double cx = host.uiWidth() / 2, cy = host.uiHeight() / 2;
        setPivotX(cx);
        setPivotY(cy);
        setX(x() + cx);
        setY(y() + cy);
        fadeIn_->xmlTransPt() = {cx, cy};
    } else if (id == AnimationBase::EFFECT_EVENT_STOPED) {
        auto* e = dynamic_cast<GpuAnimationEvent*>(msg.get());
        if (!e || !e->gpuAni() || e->gpuAni()->name != "fadeIn") return;
        fadeIn_->rewind();
        fadeInFinished();
    }
}

void GpuDisplayBase::panelFadeIn() {
    if (!fadeIn_) {
        auto info = DisplayHost::get().commonFadeInXMLInfo();
        if (!info) {
            // Without the common motion the panel is shown as it stands.
            Utility::debug(this, "panel_fade_in.xml 不存在，面板直接显示");
            // Reported as finished all the same, so whoever waits for the fade-in is still told.
            fadeInFinished();
            return;
        }
        fadeIn_ = std::make_shared<GpuAnimation>(shared(), info);
        fadeIn_->name = "fadeIn";
        fadeIn_->autoRemove(false);
        // callback() rewinds the motion itself when it stops.
        fadeIn_->autoRewind(false);
        fadeInStopped_ = fadeIn_->bindCallback(AnimationBase::EFFECT_EVENT_STOPED, this);
        fadeInStarted_ = fadeIn_->bindCallback(AnimationBase::EFFECT_EVENT_STARTED, this);
    }
    // The local copy keeps the motion alive through start(), even if a handler disposes the panel
    // and resets fadeIn_.
    auto keep = fadeIn_;
    keep->start();
}

void GpuDisplayBase::fadeInFinished() {
    // Held: the UI root's handler may drop the panel.
    auto self = std::static_pointer_cast<GpuDisplayBase>(shared());
    // Copies: the handler may dispose the panel, which clears the members while they run.
    auto fadeIn = fadeInCb_;
    if (fadeIn) fadeIn(this);
    // Read after the first handler has returned, so a value set there counts; dispose() does not
    // clear this one.
    auto uiFadeIn = cbUIFadeIn;
    if (uiFadeIn) uiFadeIn();
}

void GpuDisplayBase::panelFadeOut() {
    auto self = std::static_pointer_cast<GpuDisplayBase>(shared());
    if (fadeIn_) fadeIn_->rewind();
    auto fadeOut = fadeOutCb_;  // the handler may dispose the panel
    if (fadeOut) fadeOut(this);
}

}  // namespace vt
