#pragma once
// One state of a unit's AI state machine: entered, executed once per battle frame while current, exited. A state
// acts only through the combat rules and the stage (fight records). Entering any state but Idle drops the
// controller's pending delayed changes of state, so a retry survives a stay in Idle only.
#include <cstdint>

namespace vt {

class AIStateController;
class BattleUnit;
class IBattleStage;
class UnitHero;

class BaseState {
public:
    static constexpr int32_t AI_STATE_IDLE = 1;
    static constexpr int32_t AI_STATE_DISABLED = 2;
    static constexpr int32_t AI_STATE_ATTACK = 3;
    static constexpr int32_t AI_STATE_TARGETING = 4;
    static constexpr int32_t AI_STATE_ENTER_FIGHT = 5;
    static constexpr int32_t AI_STATE_MANUAL_MOVE = 6;
    static constexpr int32_t AI_STATE_MOVE_TO_LEADER = 7;

    explicit BaseState(AIStateController* control) : control_(control) {}
    virtual ~BaseState() = default;
    BaseState(const BaseState&) = delete;
    BaseState& operator=(const BaseState&) = delete;

    virtual int32_t id() const = 0;
    AIStateController* control() const { return control_; }
    BattleUnit* unit() const;
    UnitHero* unitHero() const;
    // None once the state is disposed.
    IBattleStage* battleStg() const;

    virtual void enter();
    virtual void exit() {}
    virtual void execute() {}
    virtual void dispose() { control_ = nullptr; }
    // The walk this state started has reached its destination, or made one step.
    virtual void onMoveStopped() {}
    virtual void onMoving() {}

private:
    AIStateController* control_;
};

}  // namespace vt
