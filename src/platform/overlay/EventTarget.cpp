/*
 * Keeps one listener table per object.
 */
#include "platform/overlay/EventTarget.h"

namespace vt::overlay {

void EventTarget::addEventListener(const std::string& type, const Listener& listener) {
    listeners_.add(type, listener);
}

void EventTarget::removeEventListener(const std::string& type, const Listener& listener) {
    listeners_.remove(type, listener);
}

bool EventTarget::hasEventListener(const std::string& type) const { return listeners_.has(type); }

void EventTarget::notify(Event& e) {
    // The callback answers false without asking propagationStopped(), so stopPropagation() leaves
    // this object's other listeners running.
    listeners_.call(e.type, [] { return false; }, e);
}

}  // namespace vt::overlay
