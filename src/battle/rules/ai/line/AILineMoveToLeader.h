#pragma once
// Move to leader (7): walks on the unit's own lane to the manual leader's x, following it while it moves, then
// looks for a fight as a manual move does. Nothing enters it by itself.
#include <string>

#include "battle/rules/ai/BaseState.h"

namespace vt {

class AILineMoveToLeader : public BaseState {
public:
    using BaseState::BaseState;
    int32_t id() const override { return AI_STATE_MOVE_TO_LEADER; }
    void enter() override;
    void exit() override { leaderId_.clear(); }
    void onMoving() override;
    void onMoveStopped() override;

private:
    std::string leaderId_;
};

}  // namespace vt
