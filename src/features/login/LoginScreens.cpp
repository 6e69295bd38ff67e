/*
 * Registers factories for the login panels with the UI root, so that a panel object is made from
 * its ID when asked for.
 */
#include "features/login/LoginScreens.h"

#include <memory>

#include "app/ui/UIMain.h"
#include "features/login/register/PanelLogin.h"
#include "features/login/register/PanelRegister.h"
#include "features/login/server/PanelSelectServer.h"

namespace vt {

void LoginScreens::install() {
    // Later calls return here, so the callback is added only once.
    static bool done = false;
    if (done) return;
    done = true;
    UIMain::addPanelClasses([](UIMain& ui) {
        ui.registerPanelClass(PanelSelectServer::ID, [] { return std::make_shared<PanelSelectServer>(); });
        ui.registerPanelClass(PanelLogin::ID, [] { return std::make_shared<PanelLogin>(); });
        ui.registerPanelClass(PanelRegister::ID, [] { return std::make_shared<PanelRegister>(); });
    });
}

}  // namespace vt
