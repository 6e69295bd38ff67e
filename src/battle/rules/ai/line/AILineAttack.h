#pragma once
// Attack (3): waits out cool-down and stiffness, pre-casts the current skill, lets its pending effects be cast,
// then chooses the next skill or goes back to targeting. Losing the target costs one frame of grace the first
// time in a stay, then the unit retargets at once.
#include <cstdint>

#include "battle/rules/ai/BaseState.h"

namespace vt {

class AILineAttack : public BaseState {
public:
    using BaseState::BaseState;
    int32_t id() const override { return AI_STATE_ATTACK; }
    void enter() override;
    void exit() override;
    void execute() override;

private:
    void nextAction();
    void checkChangeTargeting();
    bool validTarget() const;

    bool firstAttack_ = true;
    int64_t actionTimestamp_ = -1;
    int64_t actionInterval_ = 0;
};

}  // namespace vt
