#pragma once
// The home screen after a player was created (the player feature) or after a first login (the login road): the
// program installs the home feature's own opening; without it the home panel is shown.
#include "core/base/Installed.h"

namespace vt {

class UserFeatureLink : public Installed<UserFeatureLink> {
public:
    virtual void showHome();
};

}  // namespace vt
