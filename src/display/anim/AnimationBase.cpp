/*
 * Gives animations a listener table and a way to raise events to it. The four playback methods
 * only log here and are meant for subclasses, while replay is built from stop and start. After
 * dispose the table is gone: registering or removing callbacks just logs, and
 * invokeCallbackIfExists does nothing.
 */
#include "display/anim/AnimationBase.h"

#include "core/base/Utility.h"

namespace vt {

AnimationBase::AnimationBase() : listeners_(std::make_shared<EventDispatcher>()) {}

void AnimationBase::start() { Utility::debug(this, "子类尚未实现 start()"); }
void AnimationBase::stop(bool) { Utility::debug(this, "子类尚未实现 stop()"); }
void AnimationBase::resume() { Utility::debug(this, "子类尚未实现 resume()"); }
void AnimationBase::pause() { Utility::debug(this, "子类尚未实现 pause()"); }

void AnimationBase::replay() {
    stop();
    start();
}

void AnimationBase::dispose() {
    // A null table marks a disposed animation, which makes a second dispose a no-op.
    if (!listeners_) return;
    listeners_->dispose();
    listeners_.reset();
}

void AnimationBase::addCallback(const std::string& msgID, ICallback* cb) {
    if (!listeners_) {
        // Registering on a disposed animation is the caller's error; nothing would ever be raised to it.
        Utility::debug(this, "addCallback() ：动画已经销毁，无法添加callback：" + msgID);
        return;
    }
    listeners_->registerCallback(msgID, cb);
}

Binding AnimationBase::bindCallback(const std::string& msgID, ICallback* cb) {
    if (!listeners_) {
        Utility::debug(this, "addCallback() ：动画已经销毁，无法添加callback：" + msgID);
        // The caller gets a default Binding, tied to no registration.
        return {};
    }
    return listeners_->bindCallback(msgID, cb);
}

void AnimationBase::removeCallback(const std::string& msgID) {
    if (!listeners_) {
        Utility::debug(this, "removeCallback() ：尚未添加任何callback");
        return;
    }
    listeners_->removeCallback(msgID);
}

void AnimationBase::clearAllCallback() {
    if (!listeners_) {
        Utility::debug(this, "removeCallback() ：尚未添加任何callback");
        return;
    }
    listeners_->clearCallback();
}

// Also false after dispose, which keeps invokeCallbackIfExists from reaching raise without a
// table.
bool AnimationBase::hasCallback(const std::string& type) const { return listeners_ && listeners_->hasCallback(type); }

void AnimationBase::invokeCallbackIfExists(const std::string& eventId) {
    if (_bSilent || !hasCallback(eventId)) return;
    raise(eventId);
}

// Checks neither _bSilent nor the table, so a direct caller must make sure listeners_ is still
// set.
void AnimationBase::raise(const std::string& eventId) {
    auto ev = aniEvent();
    // A null event from aniEvent() cancels the notification.
    if (!ev) return;
    ev->setId(eventId);
    // The listener may dispose the animation or drop its owner's last reference to it.
    auto keepSelf = weak_from_this().lock();
    // dispose() resets listeners_, so this second reference keeps the table alive until
    // invokeCallback has returned.
    auto keepTable = listeners_;
    keepTable->invokeCallback(ev);
}

}  // namespace vt
