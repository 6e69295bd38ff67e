#pragma once
// The registration form's confirm: the three fields' texts, whatever their marks say.
#include <string>

#include "display/base/DisplayEvent.h"

namespace vt {

class RegisterEvent : public DisplayEvent {
public:
    explicit RegisterEvent(const std::string& type) : DisplayEvent(type) {}
    std::string email;
    std::string password;
    std::string confirmPassword;
};

}  // namespace vt
