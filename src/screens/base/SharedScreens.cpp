/*
 * Queues the start-up registrations of the shared screens: one alias hook for the framework module
 * and one callback that gives the UI root a factory for each panel. Nothing is built here; a panel
 * comes into being when its factory is called.
 */
#include "screens/base/SharedScreens.h"

#include <memory>

#include "app/main/FrameworkModule.h"
#include "app/ui/UIMain.h"
#include "screens/black/PanelBlack.h"
#include "screens/confirm/PanelCommonConfirm.h"
#include "screens/getbonus/PanelCommonGetBonus.h"
#include "screens/getcard/PanelCommonGetCard.h"
#include "screens/help/PanelHelp.h"
#include "screens/input/PanelInput.h"
#include "screens/marquee/PanelMarquee.h"
#include "screens/sell/PanelAutoSell.h"
#include "screens/share/ShareContainer.h"
#include "screens/tips/PanelTips.h"
#include "screens/top/PanelTop.h"
#include "screens/userlvup/PanelUserLvup.h"

namespace vt {

void SharedScreens::install() {
    // Guards both registrations, so calling install again adds neither the alias hook nor the
    // panel callback twice.
    static bool done = false;
    if (done) return;
    done = true;
    // Passed as a function, so install itself registers no alias; that happens when the hook is
    // run.
    FrameworkModule::addDesignAlias("ShareContainer", [] { ShareContainer::registerClassAliases(); });
    // The root arrives as an argument, so install needs no UIMain object of its own.
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass("ui.common.marquee.PanelMarquee", [] { return std::make_shared<PanelMarquee>(); });
        ui.registerPanelClass("ui.common.input.PanelInput", [] { return std::make_shared<PanelInput>(); });
        ui.registerPanelClass("ui.common.userlvup.PanelUserLvup", [] { return std::make_shared<PanelUserLvup>(); });
        ui.registerPanelClass("ui.black.PanelBlack", [] { return std::make_shared<PanelBlack>(); });
        ui.registerPanelClass("ui.common.sell.PanelAutoSell", [] { return std::make_shared<PanelAutoSell>(); });
        ui.registerPanelClass("ui.help.PanelHelp", [] { return std::make_shared<PanelHelp>(); });
        ui.registerPanelClass("ui.top.PanelTop", [] { return std::make_shared<PanelTop>(); });
        ui.registerPanelClass("ui.common.tips.PanelTips", [] { return std::make_shared<PanelTips>(); });
        ui.registerPanelClass("ui.common.confirm.PanelCommonConfirm",
                              [] { return std::make_shared<PanelCommonConfirm>(); });
        ui.registerPanelClass("ui.common.getbonus.PanelCommonGetBonus",
                              [] { return std::make_shared<PanelCommonGetBonus>(); });
        // As with the entries above, the string is the lookup key and each factory call makes a
        // fresh panel.
        ui.registerPanelClass("ui.common.getcard.PanelCommonGetCard",
                              [] { return std::make_shared<PanelCommonGetCard>(); });
    });
}

}  // namespace vt
