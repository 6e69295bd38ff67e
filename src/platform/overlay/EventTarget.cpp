#include "platform/overlay/EventTarget.h"

#include <memory>

namespace vt::overlay {

void EventTarget::addEventListener(const std::string& type, const Listener& listener) {
    if (!listener) return;
    auto& list = listeners_[type];
    for (const auto& e : list)
        if (!e->removed && e->fn == listener) return;
    list.push_back(std::make_shared<Entry>(Entry{listener}));
}

void EventTarget::removeEventListener(const std::string& type, const Listener& listener) {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return;
    auto& list = it->second;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->fn == listener) {
            list[i]->removed = true;
            list.erase(list.begin() + long(i));
            break;
        }
    }
    if (list.empty()) listeners_.erase(it);
}

bool EventTarget::hasEventListener(const std::string& type) const {
    auto it = listeners_.find(type);
    return it != listeners_.end() && !it->second.empty();
}

void EventTarget::notify(Event& e) {
    auto it = listeners_.find(e.type);
    if (it == listeners_.end()) return;
    std::vector<std::shared_ptr<Entry>> snapshot = it->second;  // a listener may change the table
    for (const auto& entry : snapshot) {
        if (entry->removed) continue;
        Listener fn = entry->fn;  // the entry may go while it runs
        fn(e);
    }
}

}  // namespace vt::overlay
