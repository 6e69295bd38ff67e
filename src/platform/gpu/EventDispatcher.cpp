#include "platform/gpu/EventDispatcher.h"

namespace vt::gpu {

void EventDispatcher::addEventListener(const std::string& type, const Listener& listener) {
    listeners_.add(type, listener);
}

void EventDispatcher::removeEventListener(const std::string& type, const Listener& listener) {
    listeners_.remove(type, listener);
}

void EventDispatcher::removeEventListeners(const std::string& type) { listeners_.removeAll(type); }

bool EventDispatcher::hasEventListener(const std::string& type) const { return listeners_.has(type); }

void EventDispatcher::invokeListeners(Event& event) {
    if (!listeners_.has(event.type())) return;
    event.currentTarget_ = this;
    listeners_.call(event.type(), [&event] { return event.stopsImmediatePropagation(); }, event);
}

void EventDispatcher::dispatchEvent(Event& event) {
    // Every object on the road stays alive until the delivery ends, even if a listener drops it.
    std::vector<std::shared_ptr<EventDispatcher>> keep;
    std::vector<EventDispatcher*> road{this};
    if (event.bubbles())
        for (EventDispatcher* p = bubbleParent(); p; p = p->bubbleParent()) road.push_back(p);
    for (auto* d : road)
        if (auto s = d->weak_from_this().lock()) keep.push_back(std::move(s));

    event.target_ = this;
    event.stopsPropagation_ = event.stopsImmediatePropagation_ = false;
    for (auto* d : road) {
        d->invokeListeners(event);
        if (event.stopsPropagation()) break;
    }
    event.currentTarget_ = nullptr;
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles) {
    Event e(type, bubbles);
    dispatchEvent(e);
}

}  // namespace vt::gpu
