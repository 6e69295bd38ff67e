#pragma once
// The player-information screen's avatar choice: the chosen avatar's hero design id.
#include <string>

#include "display/base/DisplayEvent.h"

namespace vt {

class UserChangeAvatarEvent : public DisplayEvent {
public:
    explicit UserChangeAvatarEvent(const std::string& type, std::string avatar = "")
        : DisplayEvent(type), avatarId(std::move(avatar)) {}
    std::string avatarId;
};

}  // namespace vt
