/*
 * Registers, once per process however often install is called, a factory that builds a new
 * PanelBag each time it runs.
 */
#include "features/bag/BagScreens.h"

#include <memory>

#include "app/ui/UIMain.h"
#include "features/bag/PanelBag.h"

namespace vt {

void BagScreens::install() {
    static bool done = false;
    if (done) return;
    done = true;
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass("ui.bag.PanelBag", [] { return std::make_shared<PanelBag>(); });
    });
}

}  // namespace vt
