#pragma once
// The launcher's own utilities beside the framework's (which the launcher runs as its own copy).
#include <string>

#include "launcher/core/ShellConstant.h"

namespace vt {

struct ShellUtility {
    // Whether a newer code version on the content server is updated through the platform's SDK: only for the
    // platform key "sefo".
    static bool isSDKVersionUpdate() { return ShellConstant::CLIENT_CURRENT_PLATFORM == ShellConstant::CLIENT_PLATFORM_SEFO; }
};

}  // namespace vt
