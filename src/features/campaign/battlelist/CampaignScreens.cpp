/*
 * Hooks the campaign's battle list panels into the UI root by class name, with a factory that
 * makes a new panel on each call, and then runs the tower screen's own install step.
 */
#include "features/campaign/battlelist/CampaignScreens.h"

#include <memory>

#include "app/ui/UIMain.h"
#include "features/campaign/battlelist/PanelActivityBattleList.h"
#include "features/campaign/battlelist/PanelBattleList.h"
#include "features/campaign/tower/PanelTower.h"

namespace vt {

void CampaignScreens::install() {
    static bool done = false;
    // A second call ends here, so neither class name is registered twice.
    if (done) return;
    done = true;
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass("ui.battle.PanelBattleList", [] { return std::make_shared<PanelBattleList>(); });
        ui.registerPanelClass("ui.battle.PanelActivityBattleList",
                              [] { return std::make_shared<PanelActivityBattleList>(); });
    });
    installTowerScreen();
}

}  // namespace vt
