#include "platform/gpu/EventDispatcher.h"

#include <algorithm>

namespace vt::gpu {

void EventDispatcher::addEventListener(const std::string& type, const Listener& listener) {
    if (!listener) return;
    auto& list = listeners_[type];
    if (std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

void EventDispatcher::removeEventListener(const std::string& type, const Listener& listener) {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
    if (list.empty()) listeners_.erase(it);
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    if (type.empty())
        listeners_.clear();
    else
        listeners_.erase(type);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    if (listeners_.empty()) return false;
    auto it = listeners_.find(type);
    return it != listeners_.end() && !it->second.empty();
}

void EventDispatcher::invokeListeners(Event& event) {
    auto it = listeners_.find(event.type());
    if (it == listeners_.end()) return;
    auto copy = it->second;  // listeners may change the table
    event.currentTarget_ = this;
    for (auto& l : copy) {
        // Skip one removed by an earlier listener of this same delivery.
        auto now = listeners_.find(event.type());
        if (now == listeners_.end()) break;
        if (std::find(now->second.begin(), now->second.end(), l) == now->second.end()) continue;
        l(event);
        if (event.stopsImmediatePropagation()) break;
    }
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
