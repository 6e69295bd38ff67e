#pragma once
// Listeners by event type (the shared listener table). A listener is a vt::Fn, so removeEventListener finds
// "the same function" made again from the same object and method. Adding a listener twice keeps one.
#include <memory>
#include <string>

#include "platform/gpu/Event.h"
#include "platform/runtime/Fn.h"
#include "platform/runtime/ListenerTable.h"

namespace vt::gpu {

using Listener = Fn<void(Event&)>;

class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    void addEventListener(const std::string& type, const Listener& listener);
    void removeEventListener(const std::string& type, const Listener& listener);
    // All listeners of the type; of every type when the type is empty.
    void removeEventListeners(const std::string& type = "");
    bool hasEventListener(const std::string& type) const;

    // Delivers the event to this object's listeners and, when it bubbles, to the ancestors'. Listeners added
    // during the delivery hear the next event; a listener removed during it is not called any more.
    void dispatchEvent(Event& event);
    void dispatchEventWith(const std::string& type, bool bubbles = false);

protected:
    // The next object on the bubbling road (the parent of a display object).
    virtual EventDispatcher* bubbleParent() const { return nullptr; }
    // Calls this object's listeners only (used by broadcasts that walk a tree themselves).
    void invokeListeners(Event& event);

private:
    runtime::ListenerTable<Listener> listeners_;
};

}  // namespace vt::gpu
