#pragma once
// A state that runs every frame before the current state, whatever that is; it is never entered or left.
#include "battle/rules/ai/BaseState.h"

namespace vt {

class PipelineState : public BaseState {
public:
    static constexpr int32_t PIPELINE_STATE_CHECK_DELAYED_EFFECT = 1;

    using BaseState::BaseState;
    int32_t id() const override { return 0; }
    void enter() override;
    void exit() override;
};

// Lands the due effects waiting on the unit, then removes its expired buffs, then fires its periodic buffs.
class PlStateDelayedEffect : public PipelineState {
public:
    using PipelineState::PipelineState;
    void execute() override;
};

}  // namespace vt
