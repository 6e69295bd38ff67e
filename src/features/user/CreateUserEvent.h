#pragma once
// The create-player screen's confirm: the typed nickname.
#include <string>

#include "display/base/DisplayEvent.h"

namespace vt {

class CreateUserEvent : public DisplayEvent {
public:
    explicit CreateUserEvent(const std::string& type, std::string nick = "") : DisplayEvent(type), nickName(std::move(nick)) {}
    std::string nickName;
};

}  // namespace vt
