#pragma once
// The UI event: a message whose id is the event name. Events that carry data derive from it with public fields.
#include <string>

#include "core/net/Message.h"

namespace vt {

class DisplayEvent : public Message {
public:
    explicit DisplayEvent(const std::string& type) { setId(type); }
};

}  // namespace vt
