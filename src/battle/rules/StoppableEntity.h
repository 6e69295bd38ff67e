#pragma once
// A pausable clock, the base of buffs and pending effects: while a unit waits off stage or a trigger holds it,
// its buffs and waiting effects do not use up their time. It keeps the milliseconds of every finished stop
// (buff lives) and the stage frames of every finished stop (effect delays); a running stop counts toward
// neither until it ends. Stopping twice or resuming a running clock only logs.
#include <cstdint>

namespace vt {

class StoppableEntity {
public:
    virtual ~StoppableEntity() = default;

    int64_t stopTimestamp = 0;  // runtime clock (ms) of the current stop
    int64_t stopTotalTime = 0;  // ms of all finished stops
    bool bStopped = false;

    // stageFrame is the stage's frame counter at the call; effects waiting on frames deduct the difference.
    void stopCounting(int32_t stageFrame = 0);
    void resumeCounting(int32_t stageFrame = 0);

    int64_t stopTotalFrames() const { return stopTotalFrames_; }

private:
    int32_t stopFrame_ = 0;
    int64_t stopTotalFrames_ = 0;
};

}  // namespace vt
