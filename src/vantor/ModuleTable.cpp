#include "vantor/ModuleTable.h"

#include "app/FrameworkModule.h"

namespace vt {

std::vector<GameMain::ModuleEntry> moduleTable() {
    return {
        {"FrameworkModule", [] { return FrameworkModule::instance(); }},
    };
}

}  // namespace vt
