#pragma once
// The strip of the top bar's item amounts: one box per top-list entry that is neither money nor cash, 250
// apart, showing how many the player owns.
#include <memory>

#include "features/artifact/ArtifactViews.h"
#include "features/artifact/ui/ArtifactLayer.h"

namespace vt {

class ArtifactTop : public ArtifactLayer {
public:
    explicit ArtifactTop(GpuContentDisplayBase* host) : ArtifactLayer(host) {}
    void setItemNum(const RewardUiDataList* list);
    size_t boxes() const { return size_t(numChildren()); }
};

}  // namespace vt
