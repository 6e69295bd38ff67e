#pragma once
// Listener tables of overlay objects. A listener is a vt::Fn, so the same (object, method) registered twice is one
// listener and can be removed again by making the same Fn.
#include <string>

#include "platform/overlay/Event.h"
#include "platform/runtime/Fn.h"
#include "platform/runtime/ListenerTable.h"

namespace vt::overlay {

using Listener = Fn<void(Event&)>;

class EventTarget {
public:
    virtual ~EventTarget() = default;

    void addEventListener(const std::string& type, const Listener& listener);
    void removeEventListener(const std::string& type, const Listener& listener);
    bool hasEventListener(const std::string& type) const;
    void removeAllEventListeners() { listeners_.removeAll(); }

protected:
    // Calls this object's listeners for the event's type, in order of registration. A listener added during
    // the call waits for the next event; one removed during the call is not called any more.
    void notify(Event& e);

private:
    runtime::ListenerTable<Listener> listeners_;
};

}  // namespace vt::overlay
