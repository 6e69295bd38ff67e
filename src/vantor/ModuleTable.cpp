#include "vantor/ModuleTable.h"

#include "app/FrameworkModule.h"
#include "features/frame/ConfirmModule.h"
#include "features/frame/FrameLinks.h"
#include "features/frame/MainModule.h"
#include "features/login/LoginModule.h"
#include "features/login/ServerContainer.h"
#include "features/startup/LogoModule.h"

namespace vt {

std::vector<GameMain::ModuleEntry> moduleTable() {
    // The server list's classes live above the frame; the framework module registers them with its own.
    FrameworkModule::addDesignAlias("ServerContainer", [] { ServerContainer::registerClassAliases(); });
    // The data model's and the widgets' calls into the frame (top bar, top-up question, sound).
    FrameLinks::install();
    return {
        {"FrameworkModule", [] { return FrameworkModule::instance(); }},
        {"LogoModule", [] { return std::static_pointer_cast<Module>(LogoModule::instance()); }},
        {"LoginModule", [] { return std::static_pointer_cast<Module>(LoginModule::instance()); }},
        {"ConfirmModule", [] { return std::static_pointer_cast<Module>(ConfirmModule::instance()); }},
        {"MainModule", [] { return std::static_pointer_cast<Module>(MainModule::instance()); }},
    };
}

}  // namespace vt
