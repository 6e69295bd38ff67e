/*
 * Gives the UI root a callback that registers a factory for each of the two screens under its
 * class name; the static flag makes repeated calls do nothing, so the callback is added once.
 */
#include "features/task/TaskScreens.h"

#include <memory>

#include "app/ui/UIMain.h"
#include "features/task/ui/PanelBonus.h"
#include "features/task/ui/PanelCarnivalBonus.h"

namespace vt {

void TaskScreens::install() {
    static bool done = false;
    if (done) return;
    done = true;
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass("ui.bonus.game.PanelBonus", [] { return std::make_shared<PanelBonus>(); });
        ui.registerPanelClass("ui.bonus.activity.carnival.PanelCarnivalBonus",
                              [] { return std::make_shared<PanelCarnivalBonus>(); });
    });
}

}  // namespace vt
