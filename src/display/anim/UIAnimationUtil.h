#pragma once
// Builds animation groups for screens: each entry's UI motion from the cache, scaled to the object's real size,
// optionally on a fresh layer sprite on the content's animation layer.
#include <vector>

#include "display/anim/MultiLayerAnimation.h"
#include "display/anim/UIAnimationUiData.h"

namespace vt {

class GpuContentDisplayBase;

class UIAnimationUtil {
public:
    static UIAnimationUiDataPtr getAniData(const std::string& xmlName, gpu::DisplayObjectPtr obj, int32_t xmlW,
                                           int32_t xmlH, double x = 0, double y = 0, double alpha = 1);
    // A new group, not started, with one layer per non-null entry in the array's order.
    static MultiLayerAnimationPtr getMultiLayerAni(GpuContentDisplayBase* o, const std::vector<UIAnimationUiDataPtr>& ary,
                                                   bool isSetXY = false, bool isNewSp = true, bool isRemove = true);
};

}  // namespace vt
