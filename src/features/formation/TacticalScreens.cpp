/*
 * Gives UIMain a callback that registers a factory for PanelTactical; a static flag makes each
 * install call after the first do nothing.
 */
#include "features/formation/TacticalScreens.h"

#include <memory>

#include "app/ui/UIMain.h"
#include "features/formation/PanelTactical.h"

namespace vt {

void TacticalScreens::install() {
    static bool done = false;
    if (done) return;
    done = true;
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass("ui.tactical.PanelTactical", [] { return std::make_shared<PanelTactical>(); });
    });
}

}  // namespace vt
