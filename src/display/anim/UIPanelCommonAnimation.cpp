/*
 * Fades a widget by animating a temporary panel that holds it. The constructor builds the panel
 * and adds it to the content's own panel; each fade fills it through hold, makes a new animation
 * and starts it. The events return to callback, which sets the pivot at the start of a fade-in
 * and, at the end, removes the temporary panel and calls the finish handlers. The animation's name
 * tells callback which fade has ended.
 */
#include "display/anim/UIPanelCommonAnimation.h"

#include "display/anim/UIXmlInfoManager.h"
#include "display/base/DisplayHost.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/UIUtil.h"

namespace vt {

UIPanelCommonAnimation::UIPanelCommonAnimation(GpuContentDisplayBase* p, double x, double y) : _content(p) {
    _aniP = std::make_shared<GpuDisplayBase>();
    _aniC = std::make_shared<GpuContentDisplayBase>();
    // The stretched image gives the temporary panel the design size of 1280 x 720, whatever the
    // widget's size.
    if (auto dummy = p ? UIUtil::getImage(p, "Dummy") : nullptr) {
        dummy->setWidth(1280);
        dummy->setHeight(720);
        _aniP->addChild(dummy);
    }
    // A zero coordinate falls back to the content's own position, or to 0 without content.
    _aniC->setX(x != 0 ? x : (p ? p->x() : 0));
    _aniC->setY(y != 0 ? y : (p ? p->y() : 0));
    _aniP->addChild(_aniC);
    if (p && p->panel()) p->panel()->addChild(_aniP);
}

void UIPanelCommonAnimation::hold(const gpu::DisplayObjectPtr& o) {
    _aniC->removeChildren();
    _aniC->addChild(o);
}

GpuAnimationPtr UIPanelCommonAnimation::showFadeIn(const std::shared_ptr<GpuLayerDisplayBase>& o) { return fadeIn(o); }
GpuAnimationPtr UIPanelCommonAnimation::showFadeOut(const std::shared_ptr<GpuLayerDisplayBase>& o) { return fadeOut(o); }

GpuAnimationPtr UIPanelCommonAnimation::fadeIn(const gpu::DisplayObjectPtr& o) {
    // The subclass may change what is held, so both fades go through this virtual step before
    // anything is measured.
    hold(o);
    stopped_.reset();
    started_.reset();
    _ani = std::make_shared<GpuAnimation>(_aniP, UIXmlInfoManager::instance().readCommonXmlInfo("panel_fade_in.xml"));
    _ani->name = "fadeIn";
    _ani->disposeOnRemove(true);
    _ani->autoRewind(false);
    stopped_ = _ani->bindCallback(AnimationBase::EFFECT_EVENT_STOPED, this);
    // Only the fade-in listens for the start, since only it is scaled about the centre.
    started_ = _ani->bindCallback(AnimationBase::EFFECT_EVENT_STARTED, this);
    self_ = weak_from_this().lock();
    _ani->start();
    return _ani;
}

GpuAnimationPtr UIPanelCommonAnimation::fadeOut(const gpu::DisplayObjectPtr& o) {
    hold(o);
    stopped_.reset();
    started_.reset();
    _ani = std::make_shared<GpuAnimation>(_aniP, UIXmlInfoManager::instance().readCommonXmlInfo("panel_fade_out.xml"));
    _ani->name = "fadeOut";
    // The animation leaves the panel in place; callback takes it off the screen.
    _ani->autoRemove(false);
    _ani->disposeOnRemove(true);
    auto& host = DisplayHost::get();
    // Scales relate the real sizes to the design: a scene 1600 wide gives 1600 / 1280 = 1.25.
    _ani->contentXScale(host.sceneWidth() / 1280);
    _ani->contentYScale(host.sceneHeight() / 720);
    _ani->txScale(_aniP->width() / 1280);
    _ani->tyScale(_aniP->height() / 720);
    stopped_ = _ani->bindCallback(AnimationBase::EFFECT_EVENT_STOPED, this);
    self_ = weak_from_this().lock();
    _ani->start();
    return _ani;
}

void UIPanelCommonAnimation::cancel() {
    // The self-reference may be the last one, so the local copy keeps the object valid to the end
    // of this method. The bindings go before the stop, so no stop event reaches callback.
    auto keep = std::move(self_);
    stopped_.reset();
    started_.reset();
    if (_ani) {
        _ani->stop(false);
        _ani.reset();
    }
    _aniC->removeChildren();
    _aniP->removeFromParent();
}

void UIPanelCommonAnimation::callback(const MessagePtr& msg) {
    if (!msg) return;
    auto* ev = dynamic_cast<GpuAnimationEvent*>(msg.get());
    GpuAnimation* ani = ev ? ev->gpuAni() : nullptr;
    if (!ani) return;
    if (msg->getId() == AnimationBase::EFFECT_EVENT_STARTED) {
        // Scale about the centre of the UI while the panel keeps its place.
        auto& host = DisplayHost::get();
        const double px = host.uiWidth() / 2, py = host.uiHeight() / 2;
        // Moving the pivot alone would shift the picture up and left by the same amount, so the
        // position is moved back. For a UI 1280 wide, px is 640 and a panel at x 0 goes to 640.
        // The motion gets the same point as its offset.
        _aniP->setPivotX(px);
        _aniP->setPivotY(py);
        _aniP->setX(_aniP->x() + px);
        _aniP->setY(_aniP->y() + py);
        ani->xmlTransPt().x = px;
        ani->xmlTransPt().y = py;
        return;
    }
    if (msg->getId() != AnimationBase::EFFECT_EVENT_STOPED) return;
    auto keep = std::move(self_);
    GpuDisplayBase* panel = _content ? _content->panel() : nullptr;
    // Removed only while still a child of this panel, as it may have been moved or taken away.
    if (panel && _aniP->parent() == panel) panel->removeChild(_aniP);
    // Copied, so a handler that changes param does not alter the value being passed.
    const amf::Value p = param;
    if (ani->name == "fadeIn") {
        // The panel's own callback runs before the finish handler, and only when isCbPanel is set.
        if (isCbPanel && panel && panel->fadeInCb()) panel->fadeInCb()(panel);
        if (cbFadeInFinished) {
            auto cb = cbFadeInFinished;
            cb(p);
        }
    } else if (ani->name == "fadeOut") {
        if (isCbPanel && panel && panel->fadeOutCb()) panel->fadeOutCb()(panel);
        if (cbFadeOutFinished) {
            auto cb = cbFadeOutFinished;
            cb(p);
        }
    }
}

}  // namespace vt
