#pragma once
// The touch event ("touch"): raised on the target of a touch that changed, bubbling up to the stage. It holds
// every touch on the stage at that moment; getTouch picks the one that concerns a listener.
#include <optional>
#include <vector>

#include "platform/gpu/Event.h"
#include "platform/gpu/Touch.h"

namespace vt::gpu {

class TouchEvent : public Event {
public:
    static constexpr const char* TOUCH = "touch";

    explicit TouchEvent(std::vector<Touch> touches, int64_t timestamp = 0)
        : Event(TOUCH, true), touches_(std::move(touches)), timestamp_(timestamp) {}

    const std::vector<Touch>& touches() const { return touches_; }
    int64_t timestamp() const { return timestamp_; }
    // Gives the list back once delivered, so its owner can reuse the storage for the next event.
    std::vector<Touch> takeTouches() { return std::move(touches_); }

    // The first touch on the target (or inside it) in the phase (any phase when none given), or null.
    const Touch* getTouch(const DisplayObject* target, std::optional<TouchPhase> phase = std::nullopt) const {
        for (auto& t : touches_)
            if (t.isTouching(target) && (!phase || t.phase == *phase)) return &t;
        return nullptr;
    }
    std::vector<const Touch*> getTouches(const DisplayObject* target,
                                         std::optional<TouchPhase> phase = std::nullopt) const {
        std::vector<const Touch*> out;
        for (auto& t : touches_)
            if (t.isTouching(target) && (!phase || t.phase == *phase)) out.push_back(&t);
        return out;
    }
    bool interactsWith(const DisplayObject* target) const { return getTouch(target) != nullptr; }

private:
    std::vector<Touch> touches_;
    int64_t timestamp_;
};

}  // namespace vt::gpu
