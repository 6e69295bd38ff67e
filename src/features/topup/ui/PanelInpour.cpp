/*
 * Creates the panel around one content object and registers, on the first install only, a factory
 * that makes a new panel on each call.
 */
#include "features/topup/ui/PanelInpour.h"

#include "app/ui/UIMain.h"

namespace vt {

PanelInpour::PanelInpour() : content_(std::make_shared<InpourContent>()) { setContent(content_); }

void PanelInpour::install() {
    static bool done = false;
    if (done) return;
    done = true;
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass(IPanelInpour::ID, [] { return std::make_shared<PanelInpour>(); });
    });
}

}  // namespace vt
