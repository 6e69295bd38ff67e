#pragma once
// Enter fight (5). The first entry casts the unit's side's stage skills, its passive skills and its pet skill
// that are not always active, then targets: an enemy monster one second later on the real clock, any other unit
// at once. Later entries go straight to targeting (phantoms to idle).
#include "battle/rules/ai/BaseState.h"
#include "core/events/GlobalTimer.h"
#include "platform/amf/Value.h"

namespace vt {

class StateEnterFight : public BaseState {
public:
    static constexpr int32_t DELAY_ENTER_FIGHT = 1000;

    using BaseState::BaseState;
    ~StateEnterFight() override = default;
    int32_t id() const override { return AI_STATE_ENTER_FIGHT; }
    void enter() override;

    bool firstTime = true;

private:
    void onFirstTargeting(const amf::Value&);
    TimerHandle firstTargeting_;  // an enemy monster's first targeting, a second after its entry
};

}  // namespace vt
