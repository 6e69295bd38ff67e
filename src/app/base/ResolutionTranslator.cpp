/*
 * Feeds the running display's stage size into the design resolution's calculation.
 */
#include "app/base/ResolutionTranslator.h"

#include "app/ui/GpuMain.h"
#include "core/base/Utility.h"

namespace vt {

ResolutionTranslator::ResolutionTranslator(int32_t type, int32_t originalWidth, int32_t originalHeight)
    : DesignResolution(type, originalWidth, originalHeight, "vt::ResolutionTranslator") {}

void ResolutionTranslator::calculateResolution() {
    auto* inst = GpuMain::gpuInst();
    if (!inst) {
        Utility::debug(logClass(), "calculateResolution: GPU 显示尚未启动");
        return;
    }
    // Two arguments select the base class's overload, which the header's using-declaration keeps
    // visible beside this one.
    calculateResolution(inst->stage().stageWidth(), inst->stage().stageHeight());
}

}  // namespace vt
