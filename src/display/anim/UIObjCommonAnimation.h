#pragma once
// The common panel fades for any display object: the object is held on the temporary content root's
// animation layer instead of being merged into it.
#include "display/anim/UIPanelCommonAnimation.h"

namespace vt {

class UIObjCommonAnimation : public UIPanelCommonAnimation {
public:
    using UIPanelCommonAnimation::UIPanelCommonAnimation;

    GpuAnimationPtr showFadeIn(const gpu::DisplayObjectPtr& o) { return fadeIn(o); }
    GpuAnimationPtr showFadeOut(const gpu::DisplayObjectPtr& o) { return fadeOut(o); }

protected:
    void hold(const gpu::DisplayObjectPtr& o) override;
};

}  // namespace vt
