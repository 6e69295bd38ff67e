#pragma once
// The player-information screen's system and language tabs open the system feature's screens; the program
// installs that, and until then the tabs do nothing.
#include "core/base/Installed.h"

namespace vt {

class UserSystemLink : public Installed<UserSystemLink> {
public:
    // The settings screen, returning to the player-information screen when closed.
    virtual void showSystemPanel() {}
    // The language screen, returning likewise.
    virtual void showLanguagePanel() {}
};

}  // namespace vt
