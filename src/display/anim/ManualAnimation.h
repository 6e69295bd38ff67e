#pragma once
// An animation whose per-frame function runs every N display frames from the scheduler, or, in manual mode, is
// stepped by its owner (which then steps all its animations from one scheduler entry).
#include <memory>

#include "core/events/GlobalTimer.h"
#include "display/anim/AnimationBase.h"
#include "display/anim/ManualAnimationEvent.h"
#include "platform/amf/Value.h"
#include "platform/runtime/Fn.h"

namespace vt {

using AnimFrameFn = Fn<void(const std::shared_ptr<ManualAnimationEvent>&)>;

class ManualAnimation : public AnimationBase {
public:
    ManualAnimation(AnimContent content, AnimFrameFn cb);
    ~ManualAnimation() override = default;

    // Set before the first start: the event object takes the value current when it is made.
    void context(const amf::Value& cxt) { _cxt = cxt; }
    void frameInterval(int32_t frames);
    // Set before the first start and not changed while playing.
    void manualMode(bool v) { manual_ = v; }
    bool isPlaying() const { return playing_; }

    void start() override;
    void pause() override;
    void resume() override;
    void stop(bool triggerCallback = true) override;
    void dispose() override;

    // The function registered with the scheduler.
    TimerFn timerCallback() { return TimerFn(this, &ManualAnimation::onTimer); }

protected:
    std::shared_ptr<DisplayEvent> aniEvent() override;

    AnimContent _content;
    amf::Value _cxt;
    int32_t _frameInterval = 1;

private:
    void onTimer();
    void stopAfterFailedStep();

    AnimFrameFn frameFn_;
    bool stepping_ = false;       // inside the per-frame function
    bool dropFnAfterStep_ = false;  // disposed from inside it: the function is dropped once it has returned
    bool playing_ = false;
    bool paused_ = false;
    bool manual_ = false;
    TimerEntry entry_;   // kept over a pause, so the resumed steps keep their timing
    TimerHandle tick_;   // the steps from the scheduler while playing (not in manual mode)
};

}  // namespace vt
