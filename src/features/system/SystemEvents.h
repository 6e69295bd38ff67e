#pragma once
// The settings screen's two event records: a switch touch carries the state the player asked for (the switch
// itself changes only when the controller sets it), and the binding form's bind button carries the three
// fields as typed.
#include <string>

#include "display/base/DisplayEvent.h"

namespace vt {

class SystemSwitchEvent : public DisplayEvent {
public:
    SystemSwitchEvent(const std::string& type, bool asked) : DisplayEvent(type), onOrOff(asked) {}
    bool onOrOff = true;
};

class BindAccountEvent : public DisplayEvent {
public:
    explicit BindAccountEvent(const std::string& type) : DisplayEvent(type) {}
    std::string email;
    std::string password;
    std::string confirmPassword;
};

}  // namespace vt
