/*
 * Plays a group of manually stepped layers as one animation with a single end. start() registers
 * enterFrame() with the scheduler, and that calls calculateFrame() on the layers; the stop event
 * of a layer comes back through callback() to checkStop(), which counts it. Once the count reaches
 * the number of layers, the group either starts them all again or calls cbFinished. Layers have to
 * be added before start(), as add() refuses them during play.
 */
#include "display/anim/MultiLayerAnimation.h"

#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"

namespace vt {

MultiLayerAnimation::~MultiLayerAnimation() = default;

void MultiLayerAnimation::addLayer(const XmlNode& xml, AnimContent dispObj, double contentXScale, double contentYScale,
                                   double txScale, double tyScale, bool autoRemove) {
    add(xml, nullptr, std::move(dispObj), contentXScale, contentYScale, txScale, tyScale, autoRemove);
}

void MultiLayerAnimation::addLayerXmlInfo(const XMLInfoPtr& xmlInfo, AnimContent dispObj, double contentXScale,
                                          double contentYScale, double txScale, double tyScale, bool autoRemove) {
    add(XmlNode{}, xmlInfo, std::move(dispObj), contentXScale, contentYScale, txScale, tyScale, autoRemove);
}

void MultiLayerAnimation::add(const XmlNode& xml, const XMLInfoPtr& info, AnimContent dispObj, double cxs, double cys,
                              double txs, double tys, bool autoRemove) {
    if (_isPlaying) {
        Utility::debug(this, "已经在播放中，不允许动态添加新的动画层！");
        return;
    }
    auto layer = std::make_shared<GpuAnimation>(xml, std::move(dispObj), info);
    layer->name = (info ? Utility::readSymbolNameFromXmlInfo(info) : Utility::readSymbolName(xml)).value_or("");
    // Looping and rewinding belong to the group: a layer that looped by itself would not report
    // the end that checkStop() counts.
    layer->loop(false);
    layer->autoRewind(false);
    layer->manualMode(true);
    layer->autoRemove(autoRemove);
    layer->contentXScale(cxs);
    layer->contentYScale(cys);
    layer->txScale(txs);
    layer->tyScale(tys);
    layerStops_.push_back(layer->bindCallback(AnimationBase::EFFECT_EVENT_STOPED, this));
    _aniList.push_back(std::move(layer));
    disposed_ = false;
}

void MultiLayerAnimation::start() {
    _aniCounter = 0;
    _breakAniSeq = false;
    _isPlaying = true;
    // One entry per group: a second start replaces the first instead of stepping the layers twice a frame.
    auto e = std::make_shared<GlobalTimerStruct>();
    e->byRealTime = false;
    e->bLoop = true;
    e->frameInterval = 1;
    step_ = GlobalTimer::instance().addOwnedCallback(stepFn(), e);
    startAll();
}

void MultiLayerAnimation::startAll() {
    for (size_t i = 0; i < _aniList.size(); ++i) {
        GpuAnimationPtr layer = _aniList[i];
        if (!layer->isFirstTime()) {
            layer->rewind();
            if (layer->aniContent()) layer->aniContent()->setVisible(true);
        }
        if (!layer->isPlaying()) layer->start();
    }
}

void MultiLayerAnimation::enterFrame() {
    auto keepSelf = weak_from_this().lock();
    for (size_t i = _aniList.size(); i-- > 0;) {
        if (i >= _aniList.size()) continue;  // a finish callback may have changed the list
        GpuAnimationPtr layer = _aniList[i];
        layer->calculateFrame();
        if (disposed_) return;
        // All layers were just restarted from within calculateFrame(), so the walk begins again at
        // the top. With three layers and the last end at index 1, i becomes 3 and the steps go 2,
        // 1, 0; carrying on would step only layer 0 and leave it a frame ahead.
        if (_breakAniSeq) {
            _breakAniSeq = false;
            i = _aniList.size();
        }
    }
}

void MultiLayerAnimation::callback(const MessagePtr& msg) {
    if (msg && msg->getId() == AnimationBase::EFFECT_EVENT_STOPED) checkStop();
}

void MultiLayerAnimation::checkStop() {
    ++_aniCounter;
    if (_aniCounter < static_cast<int32_t>(_aniList.size())) return;
    if (loop) {
        // stop() brings about the remaining ends itself; without this check the last of them would
        // start a looping group again.
        if (stopping_) return;
        _aniCounter = 0;
        startAll();
        _breakAniSeq = true;
        return;
    }
    _isPlaying = false;
    if (cbFinished) {
        // Works on a copy, since the listener may call dispose(), which clears cbFinished.
        auto cb = cbFinished;
        cb(this);
    }
}

void MultiLayerAnimation::stop() {
    auto keepSelf = weak_from_this().lock();
    stopping_ = true;
    for (size_t i = 0; i < _aniList.size(); ++i) {
        GpuAnimationPtr layer = _aniList[i];
        if (layer->isPlaying()) layer->stop();
        // The end of the last layer may have run cbFinished, and that may have called dispose().
        if (disposed_) break;
    }
    stopping_ = false;
    step_.reset();
    _isPlaying = false;
}

void MultiLayerAnimation::dispose() {
    step_.reset();
    cbFinished = nullptr;
    // The list is emptied before the layers are touched, so a loop still running further up the
    // call stack finds none left.
    auto layers = std::move(_aniList);
    _aniList.clear();
    for (auto& layer : layers) {
        if (layer->isPlaying()) layer->stop(false);
        layer->disposeWithoutContent();
    }
    _isPlaying = false;
    disposed_ = true;
}

}  // namespace vt
