#pragma once
// Manual move (6): carries out the player's lane change or walk order (or a team-sync copy of it): lanes first,
// then sideways; then looks for a fight. The battle unit sets the order fields before changing to this state.
#include <cstdint>

#include <vector>

#include "battle/rules/ai/BaseState.h"
#include "core/events/GlobalTimer.h"
#include "platform/amf/Value.h"

namespace vt {

class AILineManualMove : public BaseState {
public:
    static constexpr int32_t MOVE_TYPE_CHANGE_LINE = 1;
    static constexpr int32_t MOVE_TYPE_HORIZONTAL_MOVE = 2;
    static constexpr int32_t DELAY_OF_ENTER_TARGETING = 15;
    static constexpr double NO_POINT = -2147483648.0;

    using BaseState::BaseState;
    ~AILineManualMove() override = default;
    int32_t id() const override { return AI_STATE_MANUAL_MOVE; }
    void enter() override;
    void exit() override;
    void execute() override;
    void onMoving() override;
    void onMoveStopped() override;
    // Targets when a target and a skill are found, else retries; shared with move to leader.
    void checkEnterFight();
    bool bChangingLine() const;

    int32_t nextType = 0;
    int32_t newLine = 0;
    double destX = NO_POINT;
    double destY = NO_POINT;
    bool relocate = false;
    int32_t currType() const { return currType_; }

private:
    // Walks the next leg of a walk order; false (and no record) when asked to skip a leg that ends where the
    // unit stands.
    bool moveLeg(bool skipWhereStanding);
    void arrived();
    void onFightCheckTimer(const amf::Value&);

    int32_t currType_ = 0;
    int32_t lastLine_ = 0;
    // The retries of the fight check waiting for their delay, until the state is left.
    std::vector<TimerHandle> fightChecks_;
};

}  // namespace vt
