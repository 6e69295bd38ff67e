/*
 * Gives the UI root a factory that builds a new PanelFriend by class name; repeated install calls
 * change nothing.
 */
#include "features/friend/FriendScreens.h"

#include <memory>

#include "app/ui/UIMain.h"
#include "features/friend/ui/PanelFriend.h"

namespace vt {

void FriendScreens::install() {
    static bool done = false;
    if (done) return;
    done = true;
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass("ui.friend.PanelFriend", [] { return std::make_shared<PanelFriend>(); });
    });
}

}  // namespace vt
