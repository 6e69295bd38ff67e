/*
 * Registers the battle's panels with UIMain, pairing a string key with a factory that makes a new
 * panel at each call. The factories capture nothing, so they depend on no object's lifetime.
 */
#include "battle/view/panel/BattleScreens.h"

#include <memory>

#include "app/ui/UIMain.h"
#include "battle/view/dialog/PanelBattleDialog.h"
#include "battle/view/panel/PanelBattle.h"
#include "battle/view/result/ArenaResult.h"
#include "battle/view/result/ForestResult.h"
#include "battle/view/result/PanelFightResult.h"
#include "battle/view/sweep/PanelSweep.h"

namespace vt {

void BattleScreens::install() {
    // The flag lasts for the whole run, so a repeated install() returns early and the callback is
    // not added twice. The keys are matched as plain strings: renaming a C++ class leaves them
    // valid, but changing a key breaks its lookup.
    static bool done = false;
    if (done) return;
    done = true;
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass("ui.fight.battle.PanelBattle", [] { return std::make_shared<PanelBattle>(); });
        ui.registerPanelClass("ui.fight.dialog.PanelBattleDialog", [] { return std::make_shared<PanelBattleDialog>(); });
        ui.registerPanelClass("ui.fight.result.arena.PanelArenaFightResult",
                              [] { return std::make_shared<PanelArenaFightResult>(); });
        ui.registerPanelClass("ui.fight.result.forest.PanelForestFightResult",
                              [] { return std::make_shared<PanelForestFightResult>(); });
        ui.registerPanelClass("ui.fight.sweep.PanelSweep", [] { return std::make_shared<PanelSweep>(); });
        ui.registerPanelClass("ui.fight.result.common.PanelFightResult",
                              [] { return std::make_shared<PanelFightResult>(); });
    });
}

}  // namespace vt
