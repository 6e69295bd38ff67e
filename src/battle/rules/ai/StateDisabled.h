#pragma once
// Disabled (2): stiffened or stunned; back to enter fight (5) once neither holds.
#include "battle/rules/ai/BaseState.h"

namespace vt {

class StateDisabled : public BaseState {
public:
    using BaseState::BaseState;
    int32_t id() const override { return AI_STATE_DISABLED; }
    void enter() override;
    void execute() override;
};

}  // namespace vt
