#pragma once
// The town's tap rules, apart from drawing: each building's hit hexagon (in its holder's coordinates), the
// neighbours tried in order when a release misses the building's own hexagon, and what a hit does: the story
// line always opens, an open building raises its key, any other shows its opening bubble. The activity
// dungeons answer with their bubble at once while locked, and the world map skips a locked artifact-trial
// neighbour.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "features/home/ui/HomeKeys.h"
#include "platform/gpu/Point.h"

namespace vt {

struct HomeTap {
    enum Kind { Nothing, Raise, Bubble };
    Kind kind = Nothing;
    int32_t key = 0;
    bool operator==(const HomeTap& o) const { return kind == o.kind && key == o.key; }
};

class HomeTownRules {
public:
    // The buildings in refresh order.
    static const std::vector<int32_t>& buildingOrder();
    static const std::vector<gpu::Point>& smallHexagon();
    static const std::vector<gpu::Point>& largeHexagon();
    static const std::vector<gpu::Point>& polygonOf(int32_t key);
    static const std::vector<int32_t>& neighboursOf(int32_t key);
    // The opening bubble's text key of a building or sub-menu key; empty for a key without one.
    static std::string bubbleTextKey(int32_t key);

    // The release on building `key`; contains(k) says whether the release lies in k's hexagon.
    static HomeTap resolve(int32_t key, const std::function<bool(int32_t)>& contains, const HomeBtnTablePtr& open);
};

}  // namespace vt
