#pragma once
// Static helpers every feature uses: reward records of server replies turned into display records (merged or
// one by one), a design-data date and time as text, and two shapes for development-mode drawing in battle.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/DisplayObject.h"

namespace vt {

namespace gpu {
class DisplayObjectContainer;
}
class DRewardInfo;
class FullTime;
class RewardData;
class RewardUiData;

class GameUtil {
public:
    using RewardUiList = std::vector<std::shared_ptr<RewardUiData>>;

    // One new display record per merge key (design id, type, level, star, quality, strengthen count), in
    // order of first appearance, each holding the summed amount in both amounts; the input is not changed.
    // Records without a display record (an item missing from the design data) are left out.
    static RewardUiList mergeRewards(const std::vector<std::shared_ptr<DRewardInfo>>& infoList);
    // One display record per record, in order, without merging; records without one are left out.
    static RewardUiList createRewardUiDataArrayForRewardData(const std::vector<std::shared_ptr<RewardData>>& rewardDatas);
    static RewardUiList createRewardUiDataArrayForDRewardInfo(const std::vector<std::shared_ptr<DRewardInfo>>& drewardInfos);
    // "2015/3/7 09:05": year, month and day unpadded, hour and minute with two digits.
    static std::string getTimeStrFromFullTime(const FullTime& date);

    // A text tree of a container (a debugging aid): each line is the depth, "---" marks and the name of a
    // container or the text form of another child, ended by "\r\n".
    static std::string printAllChildren(const gpu::DisplayObjectContainer* obj, int32_t depth = 0);
    // A size x size square filled with the colour.
    static gpu::DisplayObjectPtr getAnchor(int32_t size = 5, uint32_t color = 16711680);
    // The one-pixel outline of a refWidth x refHeight box from (0, 0), split by splitTimes - 1 horizontal lines
    // at i * refHeight / splitTimes.
    static gpu::DisplayObjectPtr getCollideBox(int32_t refWidth, int32_t refHeight, uint32_t color = 16711680,
                                               int32_t splitTimes = 1);
};

}  // namespace vt
