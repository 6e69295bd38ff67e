/*
 * Gives the shop panel its content and registers the panel class with the UI root, a static flag
 * making repeated install calls harmless.
 */
#include "features/store/ui/PanelCommonShop.h"

#include "app/ui/UIMain.h"

namespace vt {

PanelCommonShop::PanelCommonShop() : content_(std::make_shared<CommonShopContent>()) { setContent(content_); }

void PanelCommonShop::install() {
    static bool done = false;
    if (done) return;
    done = true;
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass(IPanelCommonShop::ID, [] { return std::make_shared<PanelCommonShop>(); });
    });
}

}  // namespace vt
