/*
 * Runs a motion either directly on an object or, for a layered widget, on a wrapper around it. The
 * constructor chooses the target and the scale, start swaps the wrapper into the widget's parent,
 * and callback undoes the swap when the stop event arrives. The parent found by start is
 * remembered for that return.
 */
#include "display/anim/UIGpuAnimationNew.h"

#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/GpuLayerDisplayBase.h"

namespace vt {

UIGpuAnimationNew::UIGpuAnimationNew(GpuContentDisplayBase*, const std::string& url, gpu::DisplayObjectPtr aniObj,
                                     int32_t xmlAniW, int32_t xmlAniH, bool rewind, bool loop)
    : _aniObj(std::move(aniObj)) {
    auto info = UIXmlInfoManager::instance().readCommonXmlInfo(url + ".xml");
    _widget = std::dynamic_pointer_cast<GpuLayerDisplayBase>(_aniObj);
    gpu::DisplayObjectPtr target = _aniObj;
    if (_widget) {
        _aniSp = std::make_shared<GpuLayerDisplayBase>();
        target = _aniSp;
    }
    _uiAni = std::make_shared<GpuAnimation>(target, info);
    _uiAni->autoRewind(rewind);
    _uiAni->loop(loop);
    // The size comes from the object, not the target, because a wrapper is still empty here.
    if (_aniObj) {
        gpu::DisplayObject& measured = *_aniObj;
        _uiAni->fitAuthoredSize(measured.width(), measured.height(), xmlAniW, xmlAniH);
    }
    stopped_ = _uiAni->bindCallback(AnimationBase::EFFECT_EVENT_STOPED, this);
}

void UIGpuAnimationNew::start() {
    if (_widget && _aniSp) {
        _parent = _widget->layerParent();
        if (_parent) {
            // The wrapper takes a place in the parent first, then the widget moves into it.
            _parent->addChild(_aniSp);
            _aniSp->addChild(_widget);
        }
    }
    self_ = weak_from_this().lock();
    _uiAni->start();
}

void UIGpuAnimationNew::stop() { _uiAni->stop(); }

void UIGpuAnimationNew::callback(const MessagePtr& msg) {
    if (!msg || msg->getId() != AnimationBase::EFFECT_EVENT_STOPED) return;
    // The local reference lets the instance outlive the handler below.
    auto keep = std::move(self_);
    // The widget is back in its parent before cbFinished runs, so the handler can already work
    // with the restored layers.
    if (_widget && _aniSp && _parent) {
        _parent->removeChild(_aniSp);
        _parent->addChild(_widget);  // on top of the parent's layers, without the motion's transform
    }
    if (cbFinished) {
        auto cb = cbFinished;
        cb(_aniObj);
    }
}

}  // namespace vt
