#pragma once
// The account-login form's login and register buttons: the two fields' texts.
#include <string>

#include "display/base/DisplayEvent.h"

namespace vt {

class LoginEvent : public DisplayEvent {
public:
    explicit LoginEvent(const std::string& type) : DisplayEvent(type) {}
    std::string account;
    std::string password;
};

}  // namespace vt
