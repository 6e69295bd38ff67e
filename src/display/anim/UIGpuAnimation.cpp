/*
 * Prepares the whole motion in the constructor and leaves only the launch to start. The motion is
 * found by name, the object is wrapped if asked, and the target is named, placed and measured for
 * scaling. The stop event then comes back through callback, which reports the end.
 */
#include "display/anim/UIGpuAnimation.h"

#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/LayerSprite.h"

namespace vt {

UIGpuAnimation::UIGpuAnimation(GpuContentDisplayBase* c, const std::string& url, gpu::DisplayObjectPtr content,
                               const std::string& name, double x, double y, int32_t xmlAniW, int32_t xmlAniH,
                               bool isLoop, bool isAddLayer, bool rewind) {
    auto info = UIXmlInfoManager::instance().readCommonXmlInfo(url + ".xml");
    _target = content;
    if (isAddLayer) {
        auto sp = LayerSprite::create();
        sp->addChild(content);
        if (c) c->aniLayer()->addChild(sp);
        _target = sp;
    }
    if (_target) {
        gpu::DisplayObject& t = *_target;
        _target->setName(name);
        if (x != 0) t.setX(x);
        if (y != 0) t.setY(y);
    }
    _uiAni = std::make_shared<GpuAnimation>(_target, info);
    _uiAni->autoRemove(true);
    _uiAni->disposeOnRemove(true);
    _uiAni->autoRewind(rewind);
    _uiAni->loop(isLoop);
    // Measured after wrapping, so the sprite already contains the object when its size is read.
    if (_target) {
        gpu::DisplayObject& measured = *_target;
        _uiAni->fitAuthoredSize(measured.width(), measured.height(), xmlAniW, xmlAniH);
    }
    stopped_ = _uiAni->bindCallback(AnimationBase::EFFECT_EVENT_STOPED, this);
}

void UIGpuAnimation::start() {
    self_ = weak_from_this().lock();
    _uiAni->start();
}

void UIGpuAnimation::callback(const MessagePtr& msg) {
    if (!msg || msg->getId() != AnimationBase::EFFECT_EVENT_STOPED) return;
    // Moving the self-reference into a local keeps the instance alive until the handler returns,
    // even if the owner has dropped it.
    auto keep = std::move(self_);
    if (cbFinished) {
        auto cb = cbFinished;
        // The handler gets the target, which is the wrapping sprite when a layer was added and not
        // the object given to the constructor.
        cb(_target);
    }
}

}  // namespace vt
