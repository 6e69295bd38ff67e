/*
 * Clears the temporary content root, then puts the object, unless null, on its animation layer.
 */
#include "display/anim/UIObjCommonAnimation.h"

#include "display/panel/GpuContentDisplayBase.h"

namespace vt {

void UIObjCommonAnimation::hold(const gpu::DisplayObjectPtr& o) {
    _aniC->removeChildren();
    if (o) _aniC->aniLayer()->addChild(o);
}

}  // namespace vt
