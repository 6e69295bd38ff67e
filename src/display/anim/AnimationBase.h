#pragma once
// Base of every frame-stepped animation: a name, loop and silent flags, the lifecycle operations and one listener
// per animation event id.
#include <memory>
#include <string>

#include "core/events/EventDispatcher.h"
#include "display/base/DisplayEvent.h"

namespace vt {

class AnimationBase : public std::enable_shared_from_this<AnimationBase> {
public:
    static constexpr const char* EFFECT_EVENT_STARTED = "effect_started";
    static constexpr const char* EFFECT_EVENT_STOPED = "effect_stoped";
    static constexpr const char* EFFECT_EVENT_PAUSED = "effect_paused";
    static constexpr const char* EFFECT_EVENT_RESUMED = "effect_resumed";
    static constexpr const char* EFFECT_EVENT_LOOP_FINISHED = "effect_loop_finished";

    AnimationBase();
    virtual ~AnimationBase() = default;
    AnimationBase(const AnimationBase&) = delete;
    AnimationBase& operator=(const AnimationBase&) = delete;

    // A free label that owners and listeners read; empty until set.
    std::string name;

    void loop(bool v) { _bLoop = v; }
    void silent(bool v) { _bSilent = v; }

    virtual void start();
    virtual void stop(bool triggerCallback = true);
    virtual void resume();
    virtual void pause();
    virtual void replay();
    virtual void dispose();

    // The listener of an event id as an owned binding: dropped, it leaves the animation (unless another listener
    // has taken the id since). An owner holds it as a member, so it leaves no pointer to itself behind.
    [[nodiscard]] Binding bindCallback(const std::string& msgID, ICallback* cb);
    // The raw forms leave the listener to take itself out by hand.
    void addCallback(const std::string& msgID, ICallback* cb);
    void removeCallback(const std::string& msgID);
    void clearAllCallback();
    bool hasCallback(const std::string& type) const;

protected:
    // The event object handed to listeners; absent in the base.
    virtual std::shared_ptr<DisplayEvent> aniEvent() { return nullptr; }
    virtual void invokeCallbackIfExists(const std::string& eventId);

    bool _bSilent = false;
    bool _bLoop = false;
    std::shared_ptr<DisplayEvent> _aniEvent;

private:
    void raise(const std::string& eventId);

    // Shared so that a listener may dispose the animation while its own call is running.
    std::shared_ptr<EventDispatcher> listeners_;
};

}  // namespace vt
