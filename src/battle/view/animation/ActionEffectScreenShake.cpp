/*
 * Runs a key-frame motion on one display object, with a static slot that holds the current shake
 * and so admits one at a time. A start fills the slot and begins the motion at once or after a
 * delay; the motion's stop event empties it and reports the finish. Stopping from outside empties
 * the slot too, but drops the callbacks first. Each of these paths releases the motion through
 * end().
 */
#include "battle/view/animation/ActionEffectScreenShake.h"

namespace vt {

namespace {
// This strong reference keeps a running shake alive even when its starter ignores the returned
// pointer.
std::shared_ptr<ActionEffectScreenShake>& slot() {
    static std::shared_ptr<ActionEffectScreenShake> s;
    return s;
}

void later(ActionEffectScreenShake::Callback cb, int32_t frames) {
    if (!cb) return;
    GlobalTimer::instance().runLater(frames, std::move(cb));
}
}  // namespace

const std::shared_ptr<ActionEffectScreenShake>& ActionEffectScreenShake::current() { return slot(); }

std::shared_ptr<ActionEffectScreenShake> ActionEffectScreenShake::startShaking(const XMLInfoPtr& info,
                                                                               const gpu::DisplayObjectPtr& screen,
                                                                               int32_t delay, Callback cbDelayStart,
                                                                               Callback cbFinished) {
    // The declined caller still gets both callbacks, in order, so a script that waits for the
    // finish moves on.
    if (slot()) {
        later(std::move(cbDelayStart), 1);
        later(std::move(cbFinished), 3);
        return nullptr;
    }
    auto s = std::shared_ptr<ActionEffectScreenShake>(new ActionEffectScreenShake(info, screen));
    s->cbDelayStart_ = std::move(cbDelayStart);
    s->cbFinished_ = std::move(cbFinished);
    // Slot and callbacks are set before begin(), which without a delay runs cbDelayStart_ inside
    // this call.
    slot() = s;
    if (delay > 0)
        s->pending_ = GlobalTimer::instance().addOwnedDelayedCallback(TimerFn(s.get(), &ActionEffectScreenShake::begin), delay);
    else
        s->begin();
    return s;
}

ActionEffectScreenShake::ActionEffectScreenShake(const XMLInfoPtr& info, const gpu::DisplayObjectPtr& screen) {
    ani_ = std::make_shared<GpuAnimation>(screen, info ? info : std::make_shared<XMLInfo>());
    // The shaken object belongs to the caller, so the end of the motion must neither remove nor
    // dispose it.
    ani_->autoRewind(false);
    ani_->autoRemove(false);
    ani_->disposeOnRemove(false);
    stopped_ = ani_->bindCallback(AnimationBase::EFFECT_EVENT_STOPED, this);
}

// No owner is left at this point, so end() must not call shared_from_this().
ActionEffectScreenShake::~ActionEffectScreenShake() { end(); }

void ActionEffectScreenShake::begin() {
    pending_.reset();
    if (!ani_) return;
    began_ = true;
    // The callback below may stop this shake and empty the slot, which could drop the last
    // reference while begin() is still running.
    auto keep = shared_from_this();
    ani_->start();
    ani_->autoRewind(true);
    // Runs a copy, because a stop from inside the callback clears the member.
    if (auto cb = cbDelayStart_) cb();
}

void ActionEffectScreenShake::callback(const MessagePtr&) {
    // The motion ended: the shake is over before its finish callback runs, so that callback may shake again.
    auto keep = shared_from_this();
    auto cb = std::move(cbFinished_);
    cbDelayStart_ = nullptr;
    // Clears the slot just when it still holds this shake, so a successor is not thrown out.
    if (slot().get() == this) slot().reset();
    end();
    if (cb) cb();
}

void ActionEffectScreenShake::end() {
    pending_.reset();
    // Moving ani_ out makes a second end() harmless, the destructor's included.
    auto ani = std::move(ani_);
    if (!ani) return;
    // Unbound before the stop, so that stop() cannot come back through callback() and report a
    // finish.
    stopped_.reset();
    if (ani->isPlaying()) ani->stop(false);
    ani->disposeWithoutContent();
}

void ActionEffectScreenShake::stopShaking(const ActionEffectScreenShake* shake) {
    // The copy keeps the shake alive after the slot is emptied. The argument is compared and never
    // read, so a shake that is no longer current is left alone.
    auto cur = slot();
    if (!shake || cur.get() != shake) return;
    slot().reset();
    // Its starter asked for the stop, so it waits for no finish.
    cur->cbFinished_ = nullptr;
    cur->cbDelayStart_ = nullptr;
    cur->end();
}

void ActionEffectScreenShake::stopAll() {
    auto cur = std::move(slot());
    if (!cur) return;
    cur->cbFinished_ = nullptr;
    cur->cbDelayStart_ = nullptr;
    cur->end();
}

void ActionEffectScreenShake::freeze() {
    if (auto& s = slot()) s->pause();
}

void ActionEffectScreenShake::defreeze() {
    if (auto& s = slot()) s->resume();
}

void ActionEffectScreenShake::pause() {
    // A beginning that still waits for its frames is not held.
    if (ani_ && ani_->isPlaying() && !paused_) {
        // paused_ records a pause made here, so resume() does nothing for a motion that was not
        // playing at the time.
        ani_->pause();
        paused_ = true;
    }
}

void ActionEffectScreenShake::resume() {
    if (ani_ && paused_) {
        ani_->resume();
        paused_ = false;
    }
}

}  // namespace vt
