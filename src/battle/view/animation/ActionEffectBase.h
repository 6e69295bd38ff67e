#pragma once
// Base of every effect clip an effect descriptor describes: a serial id unique for the program's life, and a
// start delayed by the descriptor's delay plus an added delay, counted in frames from the moment the clip
// reaches the stage. Pausing holds a pending start with the frames it has counted; leaving the stage does not
// cancel it (only pause and dispose do).
#include <cstdint>
#include <memory>

#include "battle/view/unit/InfoEffect.h"
#include "display/anim/MultiLayerMc.h"

namespace vt {

class ActionEffectBase : public MultiLayerMc {
public:
    ~ActionEffectBase() override;

    int32_t uuid() const { return uuid_; }
    virtual void addDelay(int32_t frames) { addedDelay_ = frames; }
    const InfoEffectPtr& info() const { return info_; }
    bool startPending() const { return pending_ != nullptr; }

    void pause() override;
    void resume() override;
    void dispose() override;

protected:
    explicit ActionEffectBase(InfoEffectPtr info);
    void onAdded() override;
    // The clip starts: the movie's own stage entry. Subclasses act here at the moment of the start.
    virtual void onDelayedAdded();

    InfoEffectPtr info_;
    bool disposed_ = false;

private:
    void delayedStart() { onDelayedAdded(); }
    TimerFn startFn() { return TimerFn(this, &ActionEffectBase::delayedStart); }
    static int32_t& serial();
    int32_t uuid_;
    int32_t addedDelay_ = 0;
    TimerEntry pending_;  // the start waiting for its delay, kept over a pause
    TimerHandle start_;
};

}  // namespace vt
