/*
 * Hands the UI root one factory for each of four activity panels, keyed by class name. The static
 * flag is set before registering, so a second install returns at once and adds no duplicates. Each
 * factory call builds a fresh panel, held by shared pointer.
 */
#include "features/activity/ActivityScreens.h"

#include <memory>

#include "app/ui/UIMain.h"
#include "features/activity/first/PanelActivityFirstTopUp.h"
#include "features/activity/hub/PanelActivity.h"
#include "features/activity/login/PanelLoginBonus.h"
#include "features/activity/sign/PanelSignBonus.h"

namespace vt {

void ActivityScreens::install() {
    static bool done = false;
    if (done) return;
    done = true;
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass("ui.activity.PanelActivity", [] { return std::make_shared<PanelActivity>(); });
        ui.registerPanelClass("ui.bonus.activity.login.PanelLoginBonus", [] { return std::make_shared<PanelLoginBonus>(); });
        ui.registerPanelClass("ui.bonus.activity.sign.PanelSignBonus", [] { return std::make_shared<PanelSignBonus>(); });
        ui.registerPanelClass("ui.activity.PanelActivityFirstTopUp", [] { return std::make_shared<PanelActivityFirstTopUp>(); });
    });
}

}  // namespace vt
