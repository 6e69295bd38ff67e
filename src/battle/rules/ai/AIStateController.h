#pragma once
// A unit's AI state machine: a table of states by id (1 to 7), the current one, and a pipeline that runs before
// it every frame. A change of state exits the current state and enters the new one; an enter may change the
// state again, which then runs completely inside the first change. Delayed changes of state are one-shot entries
// of the scheduler under this controller's own method, so removing them drops only this unit's retries.
//
// Life cycle: made by the battle unit with its states; update once per battle frame; dispose (states disposed,
// pending delayed changes removed).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/rules/ai/BaseState.h"
#include "core/events/GlobalTimer.h"
#include "platform/amf/Value.h"

namespace vt {

class BattleUnit;

class AIStateController {
public:
    explicit AIStateController(BattleUnit* unit) : unit_(unit) {}
    ~AIStateController();
    AIStateController(const AIStateController&) = delete;
    AIStateController& operator=(const AIStateController&) = delete;

    BattleUnit* unit() const { return unit_; }
    BaseState* currState() const { return curr_; }
    int32_t lastStateId() const { return lastStateId_; }

    template <class S>
    S* addState() {
        auto s = std::make_unique<S>(this);
        S* raw = s.get();
        const int32_t id = raw->id();
        if (id < 0 || id >= static_cast<int32_t>(states_.size())) return nullptr;
        if (curr_ == states_[static_cast<size_t>(id)].get()) curr_ = raw;
        states_[static_cast<size_t>(id)] = std::move(s);
        return raw;
    }
    BaseState* getState(int32_t id) const;
    void changeState(int32_t id, bool invokeEnterFun = true, bool invokeExitFun = true);
    void flipBack() { changeState(lastStateId_); }
    void update();
    void addPipelineState(int32_t id);
    void dispose();

    // A change of state a number of frames later (or milliseconds with realTime).
    void scheduleChangeState(int32_t id, int32_t delay, bool realTime = false);
    void removeDelayedChanges();
    bool hasDelayedChange() const;

private:
    void delayedChangeState(const amf::Value& id);

    BattleUnit* unit_;
    BaseState* curr_ = nullptr;
    int32_t lastStateId_ = 1;
    std::array<std::unique_ptr<BaseState>, 8> states_;
    std::vector<std::unique_ptr<BaseState>> pipeline_;
    // The changes waiting for their delay; several may wait at once.
    std::vector<TimerHandle> delayed_;
};

}  // namespace vt
