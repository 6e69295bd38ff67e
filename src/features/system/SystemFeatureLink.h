#pragma once
// What the system menu asks of other features without including them: the login's bound flag and the
// player-information and home screens. The program installs the answers; the defaults are those of a build without
// either (an unbound guest, no screen to open).
#include "core/base/Installed.h"

namespace vt {

class SystemFeatureLink : public Installed<SystemFeatureLink> {
public:
    // LoginModule.isBind.
    virtual bool isBind() { return false; }
    virtual void setBind(bool bound) { (void)bound; }
    // UserModule.showPanel.
    virtual void showUserPanel() {}
    // HomeModule.showPanel, where the announcements return.
    virtual void showHome() {}
};

}  // namespace vt
