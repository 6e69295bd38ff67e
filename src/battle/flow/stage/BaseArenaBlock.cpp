/*
 * Draws a block's scene at random on the first request, then answers later requests from the
 * stored choice.
 */
#include "battle/flow/stage/BaseArenaBlock.h"

#include "core/base/Utility.h"

namespace vt {

std::optional<std::string> BaseArenaBlock::sceneId() {
    if (sceneIdList.empty()) return std::nullopt;
    if (!chosenScene_)
        chosenScene_ = sceneIdList[static_cast<size_t>(Utility::randomInt(0, static_cast<int32_t>(sceneIdList.size()) - 1))];
    return chosenScene_;
}

}  // namespace vt
