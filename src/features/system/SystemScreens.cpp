/*
 * Hands the UI root one function that ties four panel ids to factories, so each panel object is
 * made only when its factory runs.
 */
#include "features/system/SystemScreens.h"

#include <memory>

#include "app/ui/UIMain.h"
#include "features/system/giftkey/PanelGiftKey.h"
#include "features/system/notice/PanelNotice.h"
#include "features/system/ui/PanelSystem.h"
#include "features/system/ui/bind/PanelBindAccount.h"

namespace vt {

void SystemScreens::install() {
    // Set before the hand-over, so a second install() returns early and the factories are not
    // added twice.
    static bool done = false;
    if (done) return;
    done = true;
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass(PanelSystem::ID, [] { return std::make_shared<PanelSystem>(); });
        ui.registerPanelClass(PanelBindAccount::ID, [] { return std::make_shared<PanelBindAccount>(); });
        ui.registerPanelClass(PanelGiftKey::ID, [] { return std::make_shared<PanelGiftKey>(); });
        ui.registerPanelClass(PanelNotice::ID, [] { return std::make_shared<PanelNotice>(); });
    });
}

}  // namespace vt
