/*
 * Hands the UI root a callback that registers the marquee and input panel factories; the static
 * flag turns later calls into no-ops, so the callback is added once.
 */
#include "screens/SharedScreens.h"

#include <memory>

#include "app/UIMain.h"
#include "screens/PanelInput.h"
#include "screens/PanelMarquee.h"

namespace vt {

void SharedScreens::install() {
    static bool done = false;
    if (done) return;
    done = true;
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass("ui.common.marquee.PanelMarquee", [] { return std::make_shared<PanelMarquee>(); });
        ui.registerPanelClass("ui.common.input.PanelInput", [] { return std::make_shared<PanelInput>(); });
    });
}

}  // namespace vt
