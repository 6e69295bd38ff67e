#pragma once
// Shared by the fuzz targets: development log lines are made (their code runs) but not printed.
#include "core/base/CoreConstant.h"
#include "platform/runtime/Console.h"

namespace vt::fuzz {

inline void quietConsole() {
    CoreConstant::DEVELOPMENT_MODE = true;
    runtime::Console::setSink([](const std::string&) {});
}

}  // namespace vt::fuzz
