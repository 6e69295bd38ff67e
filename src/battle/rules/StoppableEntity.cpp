/*
 * Books a stop only when it ends: the start is remembered in milliseconds and stage frames, and
 * resuming adds both differences to running totals.
 */
#include "battle/rules/StoppableEntity.h"

#include "core/base/Utility.h"
#include "platform/runtime/Clock.h"

namespace vt {

void StoppableEntity::stopCounting(int32_t stageFrame) {
    if (bStopped) {
        Utility::debug(this, "已经停止逻辑计时了，为什么反复调用stopCounting()？");
        return;
    }
    bStopped = true;
    stopTimestamp = runtime::Clock::processMs();
    stopFrame_ = stageFrame;
}

void StoppableEntity::resumeCounting(int32_t stageFrame) {
    if (!bStopped) {
        Utility::debug(this, "逻辑计时中，为什么要resumeCounting()？");
        return;
    }
    stopTotalTime += runtime::Clock::processMs() - stopTimestamp;
    stopTimestamp = 0;
    // Widened to 64 bits before subtracting; a stop from frame 100 to 160 adds 60.
    stopTotalFrames_ += static_cast<int64_t>(stageFrame) - stopFrame_;
    stopFrame_ = 0;
    bStopped = false;
}

}  // namespace vt
