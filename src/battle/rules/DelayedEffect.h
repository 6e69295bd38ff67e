#pragma once
// Something waiting a number of stage frames: made at the frame of the record that set it off, due once that
// many frames have passed, not counting the frames of finished stops. Its delay may grow (a stiffened attacker
// holds back its own pending effects).
#include <cstdint>

#include "battle/rules/StoppableEntity.h"

namespace vt {

class DelayedEffect : public StoppableEntity {
public:
    DelayedEffect(int32_t startFrame, int32_t delayFrame) : startFrame(startFrame), delayFrame(delayFrame) {}

    int32_t startFrame = 0;
    int32_t delayFrame = 0;

    bool checkTimeOut(int32_t currentFrame) const {
        return static_cast<int64_t>(currentFrame) - startFrame - stopTotalFrames() >= delayFrame;
    }
};

}  // namespace vt
