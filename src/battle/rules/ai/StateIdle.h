#pragma once
// Idle (1): the unit stands. Pending delayed changes of state stay scheduled while it idles.
#include "battle/rules/ai/BaseState.h"

namespace vt {

class StateIdle : public BaseState {
public:
    using BaseState::BaseState;
    int32_t id() const override { return AI_STATE_IDLE; }
    void enter() override;
};

}  // namespace vt
