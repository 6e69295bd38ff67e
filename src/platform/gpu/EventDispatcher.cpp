#include "platform/gpu/EventDispatcher.h"

#include "platform/runtime/InlineList.h"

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
    // Every object on the road stays alive until the delivery ends, even if a listener drops it. The road is
    // held in place for the depths of real screens, so a touch move or a frame event does not allocate.
    runtime::InlineList<EventDispatcher*, 32> road;
    road.push_back(this);
    if (event.bubbles())
        for (EventDispatcher* p = bubbleParent(); p; p = p->bubbleParent()) road.push_back(p);
    event.target_ = this;
    event.stopsPropagation_ = event.stopsImmediatePropagation_ = false;
    // Most deliveries find nobody on the road listening (the pieces a list takes out of a row and puts back):
    // they end here, before holding every object of the road.
    size_t first = 0;
    while (first < road.size() && !road[first]->listeners_.has(event.type())) ++first;
    if (first == road.size()) {
        event.currentTarget_ = nullptr;
        return;
    }
    runtime::InlineList<std::shared_ptr<EventDispatcher>, 32> keep;
    for (size_t i = 0; i < road.size(); ++i)
        if (auto s = road[i]->weak_from_this().lock()) keep.push_back(std::move(s));

    for (size_t i = first; i < road.size(); ++i) {
        road[i]->invokeListeners(event);
        if (event.stopsPropagation()) break;
    }
    event.currentTarget_ = nullptr;
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles) {
    Event e(type, bubbles);
    dispatchEvent(e);
}

}  // namespace vt::gpu
