#pragma once
// The launcher's resolution translator for the 1280 x 720 design (display/core/DesignResolution.h), measured
// on the launcher's own stage: the display root builds a shrink one (the default) and an expand one (the
// progress screen and the development overlay) and hands each the stage size.
#include <cstdint>

#include "display/core/DesignResolution.h"

namespace vt {

class ShellResolutionTranslator : public DesignResolution {
public:
    explicit ShellResolutionTranslator(int32_t type = TRANSLATE_TYPE_EXPAND, int32_t originalWidth = 1280,
                                       int32_t originalHeight = 720)
        : DesignResolution(type, originalWidth, originalHeight, "vt.updater.shell.core.ShellResolutionTranslator") {}
};

}  // namespace vt
