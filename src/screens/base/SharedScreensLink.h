#pragma once
// What the shared screens ask of the features above them: whether the tutorial has opened the money shop (the
// top bar's cash button) and the elite stages (the quick-battle rows), and the player's avatar (the bonus show).
// Until a feature installs its answers both count as open and there is no avatar.
#include <string>

#include "core/base/Installed.h"

namespace vt {

class SharedScreensLink : public Installed<SharedScreensLink> {
public:
    virtual bool moneyShopOpen() { return true; }
    virtual bool eliteTabOpen() { return true; }
    virtual std::string playerAvatar() { return ""; }
};

}  // namespace vt
