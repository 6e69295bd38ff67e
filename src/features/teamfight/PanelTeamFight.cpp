/*
 * Builds the team-fight panel around one shared content object and registers its factory with
 * UIMain, a static flag making repeated installs harmless.
 */
#include "features/teamfight/PanelTeamFight.h"

#include "app/ui/UIMain.h"

namespace vt {

PanelTeamFight::PanelTeamFight() : content_(std::make_shared<TeamFightContent>()) { setContent(content_); }

void installTeamFightScreen() {
    static bool done = false;
    if (done) return;
    done = true;
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass(IPanelTeamFight::ID, [] { return std::make_shared<PanelTeamFight>(); });
    });
}

}  // namespace vt
