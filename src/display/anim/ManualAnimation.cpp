/*
 * Runs one function per step and keeps track of whether the animation is playing, paused or
 * stopped, raising events on those changes. start() registers onTimer() with the scheduler through
 * tick_, and dropping that handle ends the steps; in manual mode nothing is registered and the
 * owner does the stepping. Every step hands the function the one cached event object from
 * aniEvent(). A step that throws ends the animation before the exception goes on to the caller.
 */
#include "display/anim/ManualAnimation.h"

#include <exception>
#include <stdexcept>

#include "core/base/Utility.h"
#include "core/events/GlobalTimer.h"

namespace vt {

ManualAnimation::ManualAnimation(AnimContent content, AnimFrameFn cb) {
    // The object still exists after this, but without content or function; a later step of it
    // throws in onTimer().
    if (!cb) {
        Utility::debug(this, "构造手动动画失败！回调处理函数为null");
        return;
    }
    _content = std::move(content);
    frameFn_ = std::move(cb);
}

void ManualAnimation::frameInterval(int32_t frames) {
    if (frames <= 0) {
        Utility::debug(this, "帧间隔设置有误：" + std::to_string(frames) + "，已经自动调整为1");
        frames = 1;
    }
    _frameInterval = frames;
    if (!playing_) return;
    // The entry is changed only while it is off the scheduler, so a playing animation also raises
    // its paused and resumed events here.
    pause();
    if (entry_) entry_->frameInterval = frames;
    resume();
}

std::shared_ptr<DisplayEvent> ManualAnimation::aniEvent() {
    if (!_aniEvent) _aniEvent = std::make_shared<ManualAnimationEvent>("", _content, _cxt, name);
    return _aniEvent;
}

void ManualAnimation::start() {
    if (playing_) {
        Utility::debug(this, "动画已经启动，不要反复调用 start()");
        return;
    }
    if (!manual_) {
        entry_ = std::make_shared<GlobalTimerStruct>();
        entry_->byRealTime = false;
        entry_->bLoop = true;
        entry_->frameInterval = _frameInterval;
        entry_->context = _cxt;
        tick_ = GlobalTimer::instance().addOwnedCallback(timerCallback(), entry_);
    }
    playing_ = true;
    invokeCallbackIfExists(EFFECT_EVENT_STARTED);
}

void ManualAnimation::pause() {
    if (!playing_) return;
    tick_.reset();
    playing_ = false;
    paused_ = true;
    invokeCallbackIfExists(EFFECT_EVENT_PAUSED);
}

void ManualAnimation::resume() {
    if (playing_ || !paused_) return;
    if (!manual_ && entry_) tick_ = GlobalTimer::instance().addOwnedCallbackAgain(entry_);
    playing_ = true;
    paused_ = false;
    invokeCallbackIfExists(EFFECT_EVENT_RESUMED);
}

void ManualAnimation::stop(bool triggerCallback) {
    if (!playing_) return;
    // The state is settled before the event goes out, so a listener may call start() at once and
    // keep its new handle.
    playing_ = false;
    tick_.reset();
    if (triggerCallback) invokeCallbackIfExists(EFFECT_EVENT_STOPED);
}

void ManualAnimation::dispose() {
    stop(false);
    tick_.reset();
    // Clearing the function during its own call would destroy what it is still running on, so
    // onTimer() does it afterwards.
    if (stepping_)
        dropFnAfterStep_ = true;
    else
        frameFn_ = nullptr;
    _content.reset();
    _cxt = amf::Value();
    _aniEvent.reset();
    entry_.reset();
}

void ManualAnimation::onTimer() {
    // A step may dispose the animation, or drop its owner's last reference to it.
    auto keepSelf = weak_from_this().lock();
    try {
        if (!frameFn_) throw std::runtime_error("ManualAnimation: no per-frame function");
        auto ev = std::static_pointer_cast<ManualAnimationEvent>(aniEvent());
        stepping_ = true;
        frameFn_(ev);
        stepping_ = false;
        if (dropFnAfterStep_) {
            dropFnAfterStep_ = false;
            frameFn_ = nullptr;
        }
    } catch (...) {
        stepping_ = false;
        if (dropFnAfterStep_) {
            dropFnAfterStep_ = false;
            frameFn_ = nullptr;
        }
        // The scheduler logs the failure and drops the entry; without this the animation would stay "playing"
        // for ever without a step, and owners waiting for its end would wait for ever.
        auto failure = std::current_exception();
        stopAfterFailedStep();
        std::rethrow_exception(failure);
    }
}

void ManualAnimation::stopAfterFailedStep() {
    auto keepSelf = weak_from_this().lock();
    try {
        stop(true);
    } catch (...) {
        // The failure being reported is the step's; a failing stop must not hide it.
    }
    // stop() in this class clears playing_ before raising its event; this covers an override that
    // throws earlier.
    if (playing_) {
        playing_ = false;
        tick_.reset();
    }
}

}  // namespace vt
