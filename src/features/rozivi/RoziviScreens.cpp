/*
 * Registers a factory for the rozivi panel with the UI root, once, however often install is
 * called.
 */
#include "features/rozivi/RoziviScreens.h"

#include <memory>

#include "app/ui/UIMain.h"
#include "features/rozivi/PanelRozivi.h"

namespace vt {

void RoziviScreens::install() {
    static bool done = false;
    if (done) return;
    done = true;
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass("ui.rozivi.PanelRozivi", [] { return std::make_shared<PanelRozivi>(); });
    });
}

}  // namespace vt
