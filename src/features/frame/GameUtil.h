#pragma once
// Static helpers every feature uses: reward records of server replies turned into display records (merged or
// one by one), a design-data date and time as text, and two shapes for development-mode drawing in battle.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gpu/DisplayObject.h"

namespace vt {

namespace gpu {
class DisplayObjectContainer;
}

class GameUtil {
public:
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
