#pragma once
// A key-frame shake of one object (the battle scene, or the UI root at home); at most one runs at a time.
// startShaking answers the shake it started, or null when another was running: the declined request's
// callbacks then run 1 and 3 frames later. stopShaking(shake) ends only that shake, when it is still the
// current one: the object returns to its state from before the shake and both callbacks are dropped. Only
// the starter may stop it: a scene-script step waits for its shake's finish, and another owner's stop would
// leave the script waiting for good.
#include <cstdint>
#include <functional>
#include <memory>

#include "core/events/GlobalTimer.h"
#include "core/net/Message.h"
#include "display/anim/GpuAnimation.h"

namespace vt {

class ActionEffectScreenShake : public ICallback, public std::enable_shared_from_this<ActionEffectScreenShake> {
public:
    using Callback = std::function<void()>;

    static std::shared_ptr<ActionEffectScreenShake> startShaking(const XMLInfoPtr& info,
                                                                 const gpu::DisplayObjectPtr& screen, int32_t delay,
                                                                 Callback cbDelayStart = nullptr,
                                                                 Callback cbFinished = nullptr);
    static void stopShaking(const ActionEffectScreenShake* shake);
    // Ends the current shake whoever started it, its callbacks dropped (the battle's end).
    static void stopAll();
    static void freeze();
    static void defreeze();
    static const std::shared_ptr<ActionEffectScreenShake>& current();

    ~ActionEffectScreenShake() override;
    bool began() const { return began_; }
    bool paused() const { return paused_; }
    void pause();
    void resume();
    void callback(const MessagePtr& msg) override;

private:
    ActionEffectScreenShake(const XMLInfoPtr& info, const gpu::DisplayObjectPtr& screen);
    void begin();
    // Stops and releases the motion without its stop event; the object returns to its state.
    void end();

    GpuAnimationPtr ani_;
    Binding stopped_;  // this shake's listening on ani_
    Callback cbDelayStart_, cbFinished_;
    TimerHandle pending_;
    bool began_ = false, paused_ = false;
};

}  // namespace vt
