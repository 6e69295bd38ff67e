/*
 * Calls removeChildren before adding, so a new object replaces the old; null only clears.
 */
#include "display/UIObjCommonAnimation.h"

#include "display/GpuContentDisplayBase.h"

namespace vt {

void UIObjCommonAnimation::hold(const gpu::DisplayObjectPtr& o) {
    _aniC->removeChildren();
    if (o) _aniC->aniLayer()->addChild(o);
}

}  // namespace vt
