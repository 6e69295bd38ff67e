/*
 * Gives the UI root one factory per tutorial panel, keyed by the panel's ID; a static flag turns
 * each later call of install into a no-op, so the registration hook is added a single time.
 */
#include "features/tutorial/ui/GuideScreens.h"

#include "app/ui/UIMain.h"
#include "features/tutorial/ui/PanelGuide.h"
#include "features/tutorial/ui/PanelGuideFunction.h"
#include "features/tutorial/ui/PanelQuickGuide.h"

namespace vt {

void GuideScreens::install() {
    static bool done = false;
    if (done) return;
    done = true;
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass(PanelGuide::ID, [] { return std::make_shared<PanelGuide>(); });
        ui.registerPanelClass(PanelGuideFunction::ID, [] { return std::make_shared<PanelGuideFunction>(); });
        ui.registerPanelClass(PanelQuickGuide::ID, [] { return std::make_shared<PanelQuickGuide>(); });
    });
}

}  // namespace vt
