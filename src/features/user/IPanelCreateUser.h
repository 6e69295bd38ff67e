#pragma once
// What the user module sets on the create-player screen ("PanelCreatUser").
#include <string>

namespace vt {

class IPanelCreateUser {
public:
    virtual ~IPanelCreateUser() = default;
    // Shows the text, trimmed, in the name field.
    virtual void setNickName(const std::string& name) = 0;
    // The opening animation, once the screen's textures are there.
    virtual void showAni() = 0;
};

}  // namespace vt
