#pragma once
// The program's module table: every feature module this build contains, in the fixed order of
// GameMain::MODULE_ORDER. A module that is not built yet is simply absent.
#include <vector>

#include "app/main/GameMain.h"

namespace vt {

std::vector<GameMain::ModuleEntry> moduleTable();

}  // namespace vt
