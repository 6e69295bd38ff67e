/*
 * Registers the two player panels with the UI root as factories, each making a new panel when
 * called.
 */
#include "features/user/UserScreens.h"

#include <memory>

#include "app/ui/UIMain.h"
#include "features/user/PanelUserInfo.h"
#include "features/user/create/PanelCreateUser.h"

namespace vt {

void UserScreens::install() {
    static bool done = false;
    // Without this guard a second call would add the same registrations again.
    if (done) return;
    done = true;
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass(PanelCreateUser::ID, [] { return std::make_shared<PanelCreateUser>(); });
        ui.registerPanelClass(PanelUserInfo::ID, [] { return std::make_shared<PanelUserInfo>(); });
    });
}

}  // namespace vt
